#include "common/about/IconLink.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace kavex::about {

IconLink::IconLink(QWidget* parent) : QLabel(parent)
{
}

void IconLink::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
}

void IconLink::mouseReleaseEvent(QMouseEvent* event)
{
    // A click is a left press and release on the icon.
    const bool clicked = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (clicked)
        emit followed();
}

void IconLink::mouseDoubleClickEvent(QMouseEvent*)
{
    // The press that starts a double click gives the double click instead of
    // a click.
    pressed_ = false;
    emit followed();
}

void IconLink::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit followed();
        break;
    default:
        QLabel::keyPressEvent(event);
    }
}

void IconLink::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}

}  // namespace kavex::about
