#include "platform/ui/SystemMenu.h"

#include <QAction>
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
    auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), &window_);
    connect(shortcut, &QShortcut::activated, this, [this] { popup(window_.mapToGlobal(QPoint(0, 0))); });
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
    return button;
}

void SystemMenu::popup(const QPoint& globalPosition) {
    menu_->popup(globalPosition);
}

}  // namespace kavex::ui
