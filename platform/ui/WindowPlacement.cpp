#include "platform/ui/WindowPlacement.h"

#include <QRect>
#include <QScreen>
#include <QWidget>

namespace kavex::ui {

void centreOver(QWidget& window, const QWidget* owner)
{
    QRect area;
    if (owner != nullptr)
        area = owner->geometry();
    else if (const QScreen* screen = window.screen(); screen != nullptr)
        area = screen->availableGeometry();
    else
        return;
    QRect placed(QPoint(), window.size());
    placed.moveCenter(area.center());
    // setGeometry places the client area; move() would place the frame.
    window.setGeometry(placed);
}

}  // namespace kavex::ui
