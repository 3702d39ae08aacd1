#include "common/language/LanguageWindows.h"

#include <QActionGroup>
#include <QApplication>
#include <QFileDialog>
#include <QLayout>
#include <QMenu>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>

namespace kavex::language {

namespace {

bool isLanguageWindow(const QWidget& widget)
{
    return widget.isWindow() && !widget.objectName().isEmpty() && widget.windowType() != Qt::Popup
           && widget.windowType() != Qt::ToolTip && widget.windowType() != Qt::Desktop
           && qobject_cast<const QFileDialog*>(&widget) == nullptr;
}

// Qt names the parts it builds inside its own widgets "qt_..." (and
// "__qt__..."); no language file addresses them.
bool isQtPart(const QObject& object)
{
    return object.objectName().startsWith(QLatin1StringView("qt_"))
           || object.objectName().startsWith(QLatin1StringView("__qt__"));
}

// Whether the designed children of object are found among its children.
// Widgets that build themselves from parts keep them to themselves (a status
// bar's labels are its panels, not components); a nested window has
// components of its own; of plain objects only action groups hold components.
bool holdsComponents(const QObject& object)
{
    if (const auto* widget = qobject_cast<const QWidget*>(&object)) {
        return !(widget->isWindow() && qobject_cast<const QMenu*>(widget) == nullptr)
               && qobject_cast<const QStatusBar*>(widget) == nullptr
               && qobject_cast<const QTabBar*>(widget) == nullptr;
    }
    return qobject_cast<const QActionGroup*>(&object) != nullptr;
}

// Containers whose pages Qt keeps inside its own parts.
QList<QWidget*> pagesOf(const QObject& object)
{
    QList<QWidget*> pages;
    if (const auto* tabs = qobject_cast<const QTabWidget*>(&object)) {
        for (int i = 0; i < tabs->count(); ++i)
            pages.append(tabs->widget(i));
    } else if (const auto* scrollArea = qobject_cast<const QScrollArea*>(&object)) {
        if (scrollArea->widget() != nullptr)
            pages.append(scrollArea->widget());
    }
    return pages;
}

void collectComponents(const QObject& parent, QList<QObject*>& components)
{
    const auto visit = [&components](QObject* child) {
        // Layouts arrange the components; they are none themselves.
        if (isQtPart(*child) || qobject_cast<const QLayout*>(child) != nullptr)
            return;
        if (!child->objectName().isEmpty())
            components.append(child);
        if (holdsComponents(*child))
            collectComponents(*child, components);
    };
    for (QObject* child : parent.children())
        visit(child);
    for (QWidget* page : pagesOf(parent)) {
        if (isQtPart(*page->parent()))
            visit(page);
    }
}

}  // namespace

QList<QWidget*> languageWindows()
{
    // A window made with a parent (every window but the main one, in both
    // programs) is among its parent's descendants, which Qt keeps in the
    // order they were created; windows without a parent have no such order
    // and go by name.
    QList<QWidget*> roots;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->parentWidget() == nullptr)
            roots.append(widget);
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](const QWidget* a, const QWidget* b) { return a->objectName() < b->objectName(); });
    QList<QWidget*> windows;
    for (QWidget* root : std::as_const(roots)) {
        if (isLanguageWindow(*root))
            windows.append(root);
        for (QWidget* widget : root->findChildren<QWidget*>()) {
            if (isLanguageWindow(*widget))
                windows.append(widget);
        }
    }
    return windows;
}

QList<QObject*> componentsOf(const QWidget& window)
{
    QList<QObject*> components;
    collectComponents(window, components);
    return components;
}

}  // namespace kavex::language
