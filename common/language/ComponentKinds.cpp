/*
 * Sorts Qt objects into the component kinds that language files name, and reads or writes the one
 * text each kind carries. componentKind tries casts in a fixed order and returns the first match,
 * so a widget that fits several kinds gets the earliest. The text functions then cast by kind and
 * expect the kind componentKind gave for that object. A status bar has no text of its own; its
 * panels, the bar's direct child labels, are read and set by index.
 */
#include "common/language/ComponentKinds.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMovie>
#include <QPicture>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

namespace kavex::language {

namespace {

// The tab widget whose page this is, or null.
const QTabWidget* tabWidgetOf(const QObject& object)
{
    // A tab page's parent is the tab widget's internal stack, and the stack's parent is the tab
    // widget.
    const auto* page = qobject_cast<const QWidget*>(&object);
    const auto* stack = page != nullptr ? qobject_cast<const QStackedWidget*>(page->parent()) : nullptr;
    const auto* tabs = stack != nullptr ? qobject_cast<const QTabWidget*>(stack->parent()) : nullptr;
    // indexOf confirms the widget is one of the tab widget's pages and not some other child of its
    // stack.
    return tabs != nullptr && tabs->indexOf(page) >= 0 ? tabs : nullptr;
}

bool isPlacedMenu(const QObject& object)
{
    const auto* menu = qobject_cast<const QMenu*>(&object);
    // A menu counts only once its menu action is attached somewhere, such as a menu bar or another
    // menu; a bare QMenu does not.
    return menu != nullptr && !menu->menuAction()->associatedObjects().isEmpty();
}

// A label that shows a picture stands for an image, which has no caption.
bool showsPicture(const QLabel& label)
{
    return !label.pixmap().isNull() || !label.picture().isNull() || label.movie() != nullptr;
}

QList<QLabel*> panelsOf(const QStatusBar& bar)
{
    // Direct children only, so a label nested inside another widget on the bar is not a panel.
    // Panel indices count these labels in the order findChildren returns them.
    return bar.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

std::optional<ComponentKind> componentKind(const QObject& component)
{
    if (qobject_cast<const QPushButton*>(&component))
        return ComponentKind::Button;
    if (qobject_cast<const QToolButton*>(&component))
        return ComponentKind::SpeedButton;
    if (const auto* label = qobject_cast<const QLabel*>(&component))
        return showsPicture(*label) ? std::nullopt : std::optional(ComponentKind::Label);
    if (qobject_cast<const QFileDialog*>(&component))
        return ComponentKind::OpenDialog;
    if (qobject_cast<const QAction*>(&component) || isPlacedMenu(component))
        return ComponentKind::MenuItem;
    if (qobject_cast<const QCheckBox*>(&component))
        return ComponentKind::CheckBox;
    if (qobject_cast<const QGroupBox*>(&component))
        return ComponentKind::GroupBox;
    if (qobject_cast<const QRadioButton*>(&component))
        return ComponentKind::RadioButton;
    // Reached only by widgets none of the casts above matched, so a group box used as a tab page
    // is a GroupBox.
    if (tabWidgetOf(component) != nullptr)
        return ComponentKind::TabSheet;
    if (qobject_cast<const QStatusBar*>(&component))
        return ComponentKind::StatusBar;
    return std::nullopt;
}

QString componentText(const QObject& component, ComponentKind kind)
{
    switch (kind) {
    case ComponentKind::Button:
    case ComponentKind::SpeedButton:
    case ComponentKind::CheckBox:
    case ComponentKind::RadioButton:
        // All four kinds are QAbstractButton subclasses, so one cast reads each of them.
        return static_cast<const QAbstractButton&>(component).text();
    case ComponentKind::Label:
        return static_cast<const QLabel&>(component).text();
    case ComponentKind::OpenDialog:
        return static_cast<const QWidget&>(component).windowTitle();
    case ComponentKind::MenuItem:
        if (const auto* menu = qobject_cast<const QMenu*>(&component))
            return menu->title();
        // A MenuItem that is not a menu was matched as a QAction.
        return static_cast<const QAction&>(component).text();
    case ComponentKind::GroupBox:
        return static_cast<const QGroupBox&>(component).title();
    case ComponentKind::TabSheet: {
        const QTabWidget* tabs = tabWidgetOf(component);
        // tabWidgetOf is non-null here only when kind came from componentKind for this same
        // object.
        return tabs->tabText(tabs->indexOf(static_cast<const QWidget*>(&component)));
    }
    case ComponentKind::StatusBar:
        // A bar's text lives in its panels, read through statusPanelTexts, so the bar itself
        // yields an empty string.
        break;
    }
    return {};
}

void setComponentText(QObject& component, ComponentKind kind, const QString& text)
{
    switch (kind) {
    case ComponentKind::Button:
    case ComponentKind::SpeedButton:
    case ComponentKind::CheckBox:
    case ComponentKind::RadioButton:
        static_cast<QAbstractButton&>(component).setText(text);
        return;
    case ComponentKind::Label: {
        // The text comes from a file: it never becomes markup.
        auto& label = static_cast<QLabel&>(component);
        label.setTextFormat(Qt::PlainText);
        label.setText(text);
        return;
    }
    case ComponentKind::OpenDialog:
        static_cast<QWidget&>(component).setWindowTitle(text);
        return;
    case ComponentKind::MenuItem:
        if (auto* menu = qobject_cast<QMenu*>(&component))
            menu->setTitle(text);
        else
            static_cast<QAction&>(component).setText(text);
        return;
    case ComponentKind::GroupBox:
        static_cast<QGroupBox&>(component).setTitle(text);
        return;
    case ComponentKind::TabSheet: {
        // tabWidgetOf returns a const pointer; the component is not const here, and neither is its
        // tab widget.
        auto* tabs = const_cast<QTabWidget*>(tabWidgetOf(component));
        tabs->setTabText(tabs->indexOf(static_cast<QWidget*>(&component)), text);
        return;
    }
    case ComponentKind::StatusBar:
        // Panels are set through setStatusPanelText instead.
        return;
    }
}

QStringList statusPanelTexts(const QStatusBar& bar)
{
    QStringList texts;
    for (const QLabel* panel : panelsOf(bar))
        texts.append(panel->text());
    return texts;
}

bool setStatusPanelText(QStatusBar& bar, qsizetype panel, const QString& text)
{
    const QList<QLabel*> panels = panelsOf(bar);
    // An index outside the panels changes nothing and returns false: with two panels, index 2
    // fails.
    if (panel < 0 || panel >= panels.size())
        return false;
    // Panel text is plain text, as with labels.
    panels[panel]->setTextFormat(Qt::PlainText);
    panels[panel]->setText(text);
    return true;
}

}  // namespace kavex::language
