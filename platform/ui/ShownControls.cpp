/*
 * Gives screen readers only the widgets a user can see in our ControlPanels and top-level dialogs.
 * exposeShownControlsOnly installs shownControlsFactory, which hands such widgets a ShownChildren
 * interface. That interface rebuilds its child list from the widget's direct children on every
 * call, keeps those that isExposed accepts, and leaves every other question to QAccessibleWidget.
 */
#include "platform/ui/ShownControls.h"

#include "platform/ui/ControlPanel.h"

#include <QAccessibleWidget>
#include <QDialog>
#include <QFocusFrame>
#include <QLabel>
#include <QMenu>

namespace kavex::ui {
namespace {

bool saysSomething(const QWidget& widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return !label->text().isEmpty();
    // Bevel lines only divide the window.
    if (const auto* frame = qobject_cast<const QFrame*>(&widget))
        return frame->frameShape() != QFrame::HLine && frame->frameShape() != QFrame::VLine;
    return true;
}

// Windows, menus and focus frames can have the container as their QObject parent without being its
// controls; isVisibleTo also drops a child hidden under a hidden ancestor, even while the window
// itself is not yet shown.
bool isExposed(const QWidget& child, const QWidget& parent)
{
    return !child.isWindow() && qobject_cast<const QMenu*>(&child) == nullptr
           && qobject_cast<const QFocusFrame*>(&child) == nullptr && child.isVisibleTo(&parent) && saysSomething(child);
}

class ShownChildren : public QAccessibleWidget
{
public:
    ShownChildren(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role)
    {
    }

    int childCount() const override { return static_cast<int>(children().size()); }

    QAccessibleInterface* child(int index) const override
    {
        // The list is rebuilt on each call, so childCount, child and indexOfChild agree only while
        // no child is shown or hidden between them.
        const QList<QWidget*> shown = children();
        return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown.at(index)) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child == nullptr || !child->object() || !child->object()->isWidgetType())
            return -1;
        // A widget that the filter leaves out gets -1, the same as a non-widget.
        return static_cast<int>(children().indexOf(static_cast<QWidget*>(child->object())));
    }

private:
    QList<QWidget*> children() const
    {
        QList<QWidget*> shown;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child != nullptr && isExposed(*child, *widget()))
                shown.append(child);
        }
        return shown;
    }
};

// Consulted for our own classes only: Qt's factory answers first for every
// class of its own, and its windows keep their usual trees.
QAccessibleInterface* shownControlsFactory(const QString& className, QObject* object)
{
    if (!className.startsWith(QLatin1String("kavex::")) || object == nullptr || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (qobject_cast<ControlPanel*>(widget) != nullptr)
        return new ShownChildren(widget, QAccessible::Pane);
    // A dialog embedded in another window is not a window and keeps Qt's usual interface.
    if (widget->isWindow() && qobject_cast<QDialog*>(widget) != nullptr)
        return new ShownChildren(widget, QAccessible::Dialog);
    return nullptr;
}

}  // namespace

void exposeShownControlsOnly()
{
    QAccessible::installFactory(shownControlsFactory);
}

}  // namespace kavex::ui
