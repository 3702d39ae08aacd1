/*
 * Paints a QLabel as a sunken line-edit frame, with a dot drawn between each pair of its
 * direct-child QLineEdits. The frame shows focus whenever any descendant holds it, and every focus
 * change in the application triggers a repaint so that state stays current.
 */
#include "discovery/tcpip/AddressFrame.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace kavex::discovery {

AddressFrame::AddressFrame(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    // The frame shows a field's focus as an edit box shows its own.
    connect(qApp, &QApplication::focusChanged, this, [this] { update(); });
}

void AddressFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.lineWidth = 1;
    frame.state |= QStyle::State_Sunken;
    if (isAncestorOf(QApplication::focusWidget()))
        frame.state |= QStyle::State_HasFocus;
    style()->drawPrimitive(QStyle::PE_FrameLineEdit, &frame, &painter, this);

    QList<QLineEdit*> fields = findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
    // Sorting by x makes the gap order follow the screen positions, not the order the children
    // were created in.
    std::ranges::sort(fields, {}, [](const QLineEdit* field) { return field->x(); });
    // With no fields the count is -1, so nothing is drawn. Extra full stops beyond the number of
    // gaps are ignored.
    const qsizetype dots = std::min(text().count(u'.'), fields.size() - 1);
    if (dots <= 0)
        return;

    // Each dot sits on the fields' text line, centred in its gap.
    const QFontMetricsF fieldMetrics(fields.front()->font());
    const QRect line = fields.front()->geometry();
    // The baseline is that of text vertically centred in the first field. For example, top 2,
    // height 20, font height 16 and ascent 13 give a baseline at 17.
    const qreal baseline = line.top() + (line.height() - fieldMetrics.height()) / 2 + fieldMetrics.ascent();
    const QRectF dot = QFontMetricsF(font()).tightBoundingRect(QStringLiteral("."));
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Text));
    for (qsizetype gap = 0; gap < dots; ++gap) {
        // right() + 1 is the first pixel after the left field. For example, right 29 and next x 40
        // give a centre of 35.
        const qreal centre = (fields[gap]->geometry().right() + 1 + fields[gap + 1]->x()) / 2.0;
        // Subtracting the glyph's tight centre centres the dot's ink, not its advance box.
        painter.drawText(QPointF(centre - dot.center().x(), baseline), QStringLiteral("."));
    }
}

}  // namespace kavex::discovery
