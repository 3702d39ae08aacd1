#include "platform/ui/ShownControlsAccessible.h"

#include <QGroupBox>
#include <QLabel>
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
    // A plain frame holds controls as a plain container does (a lowered panel).
    if (className == QLatin1String("QFrame"))
        return new ShownControlsAccessible(widget, QAccessible::Border);
    // A checkable group box is a check box as well: Qt's own interface says so.
    if (className == QLatin1String("QGroupBox") && !static_cast<QGroupBox*>(widget)->isCheckable())
        return new ShownControlsAccessible(widget, QAccessible::Grouping);
    return nullptr;
}

// "&Adapter" reads "Adapter", "A && B" reads "A & B".
QString withoutMnemonic(QString text)
{
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        plain += text[i];
    }
    return plain;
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
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
        if (const auto* box = qobject_cast<const QGroupBox*>(widget()))
            return withoutMnemonic(box->title()).trimmed();
    return QAccessibleWidget::text(kind);
}

void markDecorative(QWidget& widget)
{
    widget.setProperty(kDecorativeProperty, true);
}

}  // namespace kavex::ui
