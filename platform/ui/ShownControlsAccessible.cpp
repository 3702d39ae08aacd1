#include "platform/ui/ShownControlsAccessible.h"

#include "platform/ui/PlainCaption.h"

#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QWidget>

namespace kavex::ui {

namespace {

constexpr char kDecorativeProperty[] = "kavexDecorative";

// Qt asks the factories for each class of an object, most derived first, and
// ours before its own; the widgets Qt has interfaces for (labels, buttons,
// edits, lists) keep them, since they are answered before their QWidget level.
QAccessibleInterface* containerInterface(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("QWidget"))
        return new ShownControlsAccessible(widget, QAccessible::Client);
    if (className == QLatin1String("QDialog"))
        return new ShownControlsAccessible(widget, QAccessible::Dialog);
    // A message box without a picture keeps its hidden picture label.
    if (className == QLatin1String("QMessageBox"))
        return new ShownControlsAccessible(widget, QAccessible::AlertMessage);
    // A plain frame holds controls as a plain container does (a lowered panel).
    if (className == QLatin1String("QFrame"))
        return new ShownControlsAccessible(widget, QAccessible::Border);
    // A checkable group box is a check box as well: Qt's own interface says so.
    if (className == QLatin1String("QGroupBox") && !static_cast<QGroupBox*>(widget)->isCheckable())
        return new ShownControlsAccessible(widget, QAccessible::Grouping);
    return nullptr;
}

}  // namespace

ShownControlsAccessible::ShownControlsAccessible(QWidget* container, QAccessible::Role role)
    : QAccessibleWidget(container, role)
{
}

void ShownControlsAccessible::install()
{
    QAccessible::installFactory(containerInterface);
}

QList<QWidget*> ShownControlsAccessible::shownChildren() const
{
    QList<QWidget*> shown;
    for (QObject* child : widget()->children()) {
        if (!child->isWidgetType())
            continue;
        auto* control = static_cast<QWidget*>(child);
        if (control->isWindow() || !control->isVisibleTo(widget()) || control->property(kDecorativeProperty).toBool())
            continue;
        // A label without text or picture shows nothing (a value not known yet).
        if (const auto* label = qobject_cast<const QLabel*>(control);
            label != nullptr && label->text().isEmpty() && label->pixmap().isNull())
            continue;
        shown.append(control);
    }
    return shown;
}

int ShownControlsAccessible::childCount() const
{
    return static_cast<int>(shownChildren().size());
}

QAccessibleInterface* ShownControlsAccessible::child(int index) const
{
    const QList<QWidget*> shown = shownChildren();
    return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown[index]) : nullptr;
}

int ShownControlsAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child || !child->object() || !child->object()->isWidgetType())
        return -1;
    return static_cast<int>(shownChildren().indexOf(static_cast<QWidget*>(child->object())));
}

QString ShownControlsAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        if (const auto* box = qobject_cast<const QGroupBox*>(widget()))
            return withoutMnemonics(box->title()).trimmed();
        // A message box without a title is named by its text.
        if (const auto* box = qobject_cast<const QMessageBox*>(widget()))
            return box->windowTitle().isEmpty() ? box->text() : box->windowTitle();
    }
    return QAccessibleWidget::text(kind);
}

void markDecorative(QWidget& widget)
{
    widget.setProperty(kDecorativeProperty, true);
}

}  // namespace kavex::ui
