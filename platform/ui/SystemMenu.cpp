#include "platform/ui/SystemMenu.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QShortcut>
#include <QToolButton>
#include <QWidget>

namespace kavex::ui {

SystemMenu::SystemMenu(QWidget& window, CommandHandler handler)
    : QObject(&window), window_(window), menu_(new QMenu(&window)), handler_(std::move(handler)) {
    menu_->setObjectName(QStringLiteral("SystemMenu"));
    window_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&window_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { popup(window_.mapToGlobal(position)); });
    // The window's shortcuts come before its controls' own menus: these keys
    // open the window menu wherever the focus is.
    for (const QKeySequence& keys : {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu),
                                    QKeySequence(Qt::ALT | Qt::Key_Space)}) {
        auto* shortcut = new QShortcut(keys, &window_);
        connect(shortcut, &QShortcut::activated, this, &SystemMenu::popupFromKeyboard);
    }
    // X11 follows the Menu key with a context menu request to the focused
    // control as well, which would open that control's own menu over ours.
    qApp->installEventFilter(this);
}

bool SystemMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ContextMenu || !watched->isWidgetType() ||
        static_cast<QContextMenuEvent*>(event)->reason() != QContextMenuEvent::Keyboard ||
        static_cast<QWidget*>(watched)->window() != &window_)
        return false;
    if (!menu_->isVisible())
        popupFromKeyboard();
    return true;
}

QAction* SystemMenu::appendItem(const QString& caption, int command) {
    QAction* action = menu_->addAction(caption);
    connect(action, &QAction::triggered, this, [this, command] { handler_(command); });
    return action;
}

void SystemMenu::appendSeparator() {
    menu_->addSeparator();
}

QToolButton* SystemMenu::createButton(QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("SystemMenuButton"));
    // The window's own icon, where a window menu opens on Windows.
    button->setIcon(window_.windowIcon());
    button->setAutoRaise(true);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setMenu(menu_);
    button->setToolTip(QStringLiteral("Window menu (Shift+F10)"));
    button->setAccessibleName(QStringLiteral("Window menu"));
    button->setAccessibleDescription(QStringLiteral("Opens the window menu; Shift+F10 or the Menu key open it too"));
    button_ = button;
    return button;
}

void SystemMenu::popup(const QPoint& globalPosition) {
    menu_->popup(globalPosition);
}

void SystemMenu::popupFromKeyboard() {
    if (button_ && button_->isVisible())
        popup(button_->mapToGlobal(QPoint(0, button_->height())));
    else
        popup(window_.mapToGlobal(QPoint(0, 0)));
}

}  // namespace kavex::ui
