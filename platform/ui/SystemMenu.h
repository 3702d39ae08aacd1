#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QPoint;
class QToolButton;
class QWidget;

namespace kavex::ui {

// The window menu of a main window. Linux window managers keep their window
// menu to themselves, so the window carries this one: it opens on a right
// click on the window's background and on Alt+Space, and createButton() gives
// a button for a visible place (a menu bar corner, a button row). Each entry
// passes its command number to the one handler, as a system command would.
class SystemMenu : public QObject {
    Q_OBJECT

public:
    using CommandHandler = std::function<void(int command)>;

    SystemMenu(QWidget& window, CommandHandler handler);

    // The caption may carry an '&' mnemonic: "&About Findwell...".
    QAction* appendItem(const QString& caption, int command);
    void appendSeparator();

    QToolButton* createButton(QWidget* parent);
    QMenu& menu() { return *menu_; }
    void popup(const QPoint& globalPosition);

private:
    QWidget& window_;
    QMenu* menu_;
    CommandHandler handler_;
};

}  // namespace kavex::ui
