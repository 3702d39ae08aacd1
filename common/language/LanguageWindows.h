#pragma once
// Which windows a language file addresses, and which named objects of a
// window are its components. A window is a top-level widget of the
// application with a name; popup menus and file dialogs are not windows here
// but belong to the window they are in. A window's components are the named
// objects inside it, in the order they were created, except those inside a
// nested window (which is a window of its own) and Qt's own inner parts.

#include <QList>

class QObject;
class QWidget;

namespace kavex::language {

// The application's windows that exist now, ordered by name so that every
// pass visits them in the same order.
QList<QWidget*> languageWindows();

QList<QObject*> componentsOf(const QWidget& window);

}  // namespace kavex::language
