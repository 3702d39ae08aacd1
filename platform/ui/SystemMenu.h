#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QPoint;
class QToolButton;
class QWidget;

namespace kavex::ui {

// The window menu of a main window. Linux window managers keep their window
// menu (and its Alt+Space) to themselves, so the window carries this one: it
// opens on a right click on the window's background, on Shift+F10, the Menu
// key and Alt+Space, and createButton() gives a button for a visible place (a
// status bar, a button row). Each entry passes its command number to the one
// handler, as a system command would.
class SystemMenu : public QObject {
    Q_OBJECT

public:
    using CommandHandler = std::function<void(int command)>;

    SystemMenu(QWidget& window, CommandHandler handler);

    // The caption may carry an '&' mnemonic: "&About Findwell...".
    QAction* appendItem(const QString& caption, int command);
    void appendSeparator();

    // The button says what it is to the eye (the window's icon, a tool tip)
    // and to screen readers (its name and description).
    QToolButton* createButton(QWidget* parent);
    QMenu& menu() { return *menu_; }
    void popup(const QPoint& globalPosition);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // From the keyboard the menu opens at its button, or at the window's
    // top-left corner while the button is not shown.
    void popupFromKeyboard();

    QWidget& window_;
    QMenu* menu_;
    CommandHandler handler_;
    QPointer<QToolButton> button_;
};

}  // namespace kavex::ui
