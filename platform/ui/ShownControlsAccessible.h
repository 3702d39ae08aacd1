#pragma once
// What a screen reader finds in a window: the controls the window shows. Qt
// lists every child widget, also those a window keeps hidden (the panel of
// another platform, a list that only holds data) and pictures that only
// decorate, and a reader then offers what the user cannot see. Plain
// containers and frames, dialogs, message boxes and group boxes get this
// interface instead, which lists only the children that are shown and do
// more than decorate (an empty label shows nothing).

#include <QAccessibleWidget>
#include <QList>

class QWidget;

namespace kavex::ui {

class ShownControlsAccessible : public QAccessibleWidget {
public:
    ShownControlsAccessible(QWidget* container, QAccessible::Role role);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    // A group box is named by its title, a message box by its title or else
    // its text, as Qt's own interfaces for them do.
    QString text(QAccessible::Text kind) const override;

    // Once per program; the application object does it.
    static void install();

private:
    QList<QWidget*> shownChildren() const;
};

// A picture or frame that only decorates: screen readers do not see it.
void markDecorative(QWidget& widget);

}  // namespace kavex::ui
