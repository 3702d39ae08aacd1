/*
 * Scales a window and its named child controls by the ratio of the window font's line height to 13
 * pixels. growWithFont takes the factor from fontGrowth, rescales child rectangles recursively
 * relative to their parents, then scales the window's own size.
 */
#include "platform/ui/GrowWithFont.h"

#include <QFontMetricsF>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace kavex::ui {

namespace {

constexpr double kDesignLineHeight = 13.0;

int scaled(int coordinate, double factor)
{
    return static_cast<int>(std::lround(coordinate * factor));
}

// Edges are scaled, not sizes, so that controls that touched still touch.
QRect scaled(const QRect& rect, double factor)
{
    const int left = scaled(rect.x(), factor);
    const int top = scaled(rect.y(), factor);
    // Example: x 10, width 20 at factor 1.5 gives left 15, right edge 45, width 30.
    return {left, top, scaled(rect.x() + rect.width(), factor) - left, scaled(rect.y() + rect.height(), factor) - top};
}

bool isDesignedControl(const QWidget& widget)
{
    return !widget.isWindow() && !widget.objectName().isEmpty() && !widget.objectName().startsWith(QLatin1String("qt_"));
}

void growChildren(QWidget& parent, double factor)
{
    for (QObject* child : parent.children()) {
        if (!child->isWidgetType())
            continue;
        auto& control = static_cast<QWidget&>(*child);
        if (!isDesignedControl(control))
            continue;
        control.setGeometry(scaled(control.geometry(), factor));
        // Only designed controls are descended into, so Qt's internal children keep their own
        // layout; child positions are relative to the parent, so each level scales on its own.
        growChildren(control, factor);
    }
}

}  // namespace

double fontGrowth(const QFont& font)
{
    // Example: a line height of 16.25 gives 1.25; any line height of 13 or less gives 1.
    return std::max(1.0, QFontMetricsF(font).height() / kDesignLineHeight);
}

double growWithFont(QWidget& window)
{
    const double factor = fontGrowth(window.font());
    if (factor <= 1.0)
        return 1.0;
    growChildren(window, factor);
    const QSize size(scaled(window.width(), factor), scaled(window.height(), factor));
    // Equal minimum and maximum sizes mean a fixed-size window; resize would be held to the old
    // size, so the fixed size is replaced instead.
    if (window.minimumSize() == window.maximumSize())
        window.setFixedSize(size);
    else
        window.resize(size);
    return factor;
}

}  // namespace kavex::ui
