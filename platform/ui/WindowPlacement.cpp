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
    // Rounded down, so a window one pixel smaller keeps its top on the owner's.
    const QPoint topLeft = area.topLeft() + QPoint((area.width() - window.width()) / 2,
                                                   (area.height() - window.height()) / 2);
    // setGeometry places the client area; move() would place the frame.
    window.setGeometry(QRect(topLeft, window.size()));
}

}  // namespace kavex::ui
