#pragma once

#include <QFrame>

namespace kavex::ui {

// A frame that holds a window's controls. Screen readers see only the
// controls in it that a sighted user sees (exposeShownControlsOnly).
class ControlPanel : public QFrame
{
    Q_OBJECT

public:
    explicit ControlPanel(QWidget* parent = nullptr);
};

}  // namespace kavex::ui
