/*
 * Adds no behaviour to QFrame; GrowToFit recognises it by its class name.
 */
#include "platform/ui/ControlPanel.h"

namespace kavex::ui {

ControlPanel::ControlPanel(QWidget* parent)
    : QFrame(parent)
{
}

}  // namespace kavex::ui
