#include "spoolkit/ports/PortImages.h"

#include <QPainter>
#include <QPixmap>

namespace kavex::spoolkit {

QIcon portImage(int index)
{
    QPixmap image(16, 16);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A network socket: a box with a plug, filled green once chosen.
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(index == 1 ? QColor(0, 160, 0) : QColor(Qt::white));
    painter.drawRect(2, 4, 12, 9);
    painter.setBrush(Qt::black);
    painter.drawRect(6, 7, 4, 3);
    return QIcon(image);
}

}  // namespace kavex::spoolkit
