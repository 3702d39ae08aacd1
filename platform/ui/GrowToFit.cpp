/*
 * Computes one common growth factor for a set of windows and applies it to every hand-placed
 * widget. growthToFit walks each window's placed widgets and raises a single shared factor in 0.05
 * steps until every visible text fits its scaled designed rectangle. growBy records each widget's
 * designed geometry in a dynamic property on first use and always sets geometry from it, so
 * repeated calls never compound.
 */
#include "platform/ui/GrowToFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace kavex::ui {
namespace {

// Dynamic property holding the geometry a widget had before its first growth.
constexpr char kDesignedGeometry[] = "kavexDesignedGeometry";
constexpr double kStep = 0.05;
constexpr double kLargest = 2.0;

// Containers whose children are placed by hand; other widgets place their
// own parts (a list's header and scroll bars) and are grown as a whole.
bool placesChildrenByHand(const QWidget& widget)
{
    // Class names are compared exactly, so QLabel and other QFrame subclasses are not descended
    // into; ControlPanel and its subclasses are, through inherits.
    return widget.isWindow() || qstrcmp(widget.metaObject()->className(), "QFrame") == 0 ||
           qstrcmp(widget.metaObject()->className(), "QWidget") == 0 ||
           qobject_cast<const QGroupBox*>(&widget) != nullptr || widget.inherits("kavex::ui::ControlPanel");
}

// Every widget placed by hand in window, the window itself first.
QList<QWidget*> placedWidgets(QWidget& window)
{
    QList<QWidget*> placed{&window};
    // Breadth-first: the list grows while it is walked by index, so the loop also reaches children
    // appended on the way. Child windows such as dialogs are left out.
    for (qsizetype i = 0; i < placed.size(); ++i) {
        if (!placesChildrenByHand(*placed[i]))
            continue;
        for (QObject* child : placed[i]->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (widget != nullptr && !widget->isWindow())
                placed.append(widget);
        }
    }
    return placed;
}

QRect designedGeometry(const QWidget& widget)
{
    const QVariant stored = widget.property(kDesignedGeometry);
    return stored.isValid() ? stored.toRect() : widget.geometry();
}

QRect scaled(const QRect& rect, double factor)
{
    const auto at = [factor](int value) { return static_cast<int>(std::lround(value * factor)); };
    // Edges are scaled, not sizes, so widgets that touched still touch. Example: x 10, width 20 at
    // 1.5 gives x 15 and the exclusive right edge 30 becomes 45, so the width is 30.
    return QRect(QPoint(at(rect.x()), at(rect.y())), QPoint(at(rect.right() + 1) - 1, at(rect.bottom() + 1) - 1));
}

// The width a button's text needs beside its glyph and the frame's padding.
int buttonTextWidth(const QAbstractButton& button)
{
    if (qobject_cast<const QPushButton*>(&button) != nullptr) {
        const int icon = button.icon().isNull() ? 0 : button.iconSize().width() + 4;
        // 12 pixels cover the button frame's padding; an icon adds its width plus 4.
        return button.fontMetrics().horizontalAdvance(button.text()) + icon + 12;
    }
    return button.sizeHint().width();
}

bool fits(const QWidget& widget, const QRect& designed, double factor)
{
    const QRect room = scaled(designed, factor);
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        if (label->text().isEmpty())
            return true;
        // A wrapped label fits when its text, wrapped at the room's width, needs no more than the
        // room's height.
        if (label->wordWrap())
            return label->heightForWidth(room.width()) <= room.height();
        return label->sizeHint().width() <= room.width();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->text().isEmpty() || buttonTextWidth(*button) <= room.width();
    return true;
}

}  // namespace

double growthToFit(const QList<QWidget*>& windows)
{
    double factor = 1.0;
    for (QWidget* window : windows) {
        for (const QWidget* widget : placedWidgets(*window)) {
            // Hidden holders of text parts have no room of their own.
            const QRect designed = designedGeometry(*widget);
            if (widget->isWindow() || designed.isEmpty() || !widget->isVisibleTo(window))
                continue;
            // factor is shared and never reset, so each widget is tested from the factor earlier
            // widgets needed; the loop stops once the factor reaches 2.
            while (factor < kLargest && !fits(*widget, designed, factor))
                factor += kStep;
        }
    }
    // Repeated 0.05 additions can pass 2 slightly; min returns exactly 2.
    return std::min(factor, kLargest);
}

void growBy(const QList<QWidget*>& windows, double factor)
{
    for (QWidget* window : windows) {
        for (QWidget* widget : placedWidgets(*window)) {
            // Stored only on the first call, so a second growBy scales from the designed rectangle
            // rather than the already grown one.
            if (!widget->property(kDesignedGeometry).isValid())
                widget->setProperty(kDesignedGeometry, widget->geometry());
            const QRect designed = designedGeometry(*widget);
            // A window keeps its place on the screen: only its size grows.
            if (widget->isWindow())
                widget->setFixedSize(scaled(QRect(QPoint(), designed.size()), factor).size());
            else
                widget->setGeometry(scaled(designed, factor));
        }
    }
}

void growToFit(const QList<QWidget*>& windows)
{
    growBy(windows, growthToFit(windows));
}

}  // namespace kavex::ui
