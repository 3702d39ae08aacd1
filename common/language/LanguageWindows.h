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

// The application's windows that exist now: each window before the windows
// made with it as their parent, and windows of one parent in the order they
// were made.
QList<QWidget*> languageWindows();

QList<QObject*> componentsOf(const QWidget& window);

}  // namespace kavex::language
