/*
 * Tests SystemMenu against a real window on the shared test application. Its entries report their
 * command numbers to the callback given at construction. The menu pops up from every mouse and
 * keyboard route, even while a line edit that has its own context menu holds the focus. A tool
 * button made by the menu opens it and describes itself. The fixture collects each reported
 * command in `commands` and hides the menu on teardown, so a popup left open by one test does not
 * carry into the next.
 */
#include "platform/ui/SystemMenu.h"

#include "UiTestApplication.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kavex::ui {
namespace {

class SystemMenuTest : public ::testing::Test {
protected:
    SystemMenuTest() {
        window.resize(300, 200);
        label = new QLabel("Device list", &window);
    }
    ~SystemMenuTest() override { menu.menu().hide(); }

    // Declared before the widgets: members are built in declaration order, so the Application
    // exists before `window` and `menu` are constructed.
    Application& application = uiTestApplication();
    QWidget window;
    QLabel* label;
    std::vector<int> commands;
    // Declared after `commands`, which the callback appends to; it is destroyed first, in reverse
    // order, so it never outlives that vector or the window.
    SystemMenu menu{window, [this](int command) { commands.push_back(command); }};
};

TEST_F(SystemMenuTest, EntriesSendTheirCommandNumbersToTheHandler) {
    menu.appendSeparator();
    // The command numbers are given out of append order (2, then 1), so the check below shows they
    // come from the argument and not from the position.
    QAction* about = menu.appendItem("&About Findwell...", 2);
    QAction* language = menu.appendItem("Select &Language", 1);

    language->trigger();
    about->trigger();
    about->trigger();

    // Language is triggered once and About twice, giving 1, 2, 2; the separator never reports a
    // command.
    EXPECT_EQ(commands, (std::vector<int>{1, 2, 2}));
    // The separator counts as an action, so three: separator, About, Language.
    ASSERT_EQ(menu.menu().actions().size(), 3);
    EXPECT_TRUE(menu.menu().actions()[0]->isSeparator());
    EXPECT_EQ(menu.menu().actions()[1]->text(), "&About Findwell...");
}

TEST_F(SystemMenuTest, OpensOnRightClickAndFromTheKeyboardWhereverTheFocusIs) {
    menu.appendItem("&About Spoolkit", 1);
    // A control with a context menu of its own has the focus.
    auto* field = new QLineEdit(&window);
    field->move(10, 40);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();

    const struct {
        const char* name;
        std::function<void()> open;
    } ways[] = {
        {"right click on the window",
         [&] {
             // The point (250, 150) lies inside the 300 by 200 window, away from the label at the
             // origin.
             QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(250, 150), window.mapToGlobal(QPoint(250, 150)));
             QApplication::sendEvent(&window, &event);
         }},
        {"right click on a label of the window",
         [&] {
             QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(1, 1), label->mapToGlobal(QPoint(1, 1)));
             QApplication::sendEvent(label, &event);
         }},
        {"Shift+F10", [&] { QTest::keyClick(field, Qt::Key_F10, Qt::ShiftModifier); }},
        {"Menu key", [&] { QTest::keyClick(field, Qt::Key_Menu); }},
        {"the context menu request that X11 sends with the Menu key",
         [&] {
             QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(1, 1), field->mapToGlobal(QPoint(1, 1)));
             QApplication::sendEvent(field, &event);
         }},
        {"Alt+Space", [&] { QTest::keyClick(field, Qt::Key_Space, Qt::AltModifier); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        // Hidden first, so the visibility check reflects only the way just tried.
        menu.menu().hide();
        way.open();
        EXPECT_TRUE(menu.menu().isVisible());
        // A QMenu child of the field would mean the line edit answered the request itself instead
        // of the system menu.
        EXPECT_EQ(field->findChild<QMenu*>(), nullptr) << "the field's own menu opened";
    }
}

TEST_F(SystemMenuTest, ButtonOpensTheMenuAndSaysWhatItIs) {
    menu.appendItem("&About Findwell...", 2);
    QToolButton* button = menu.createButton(&window);
    button->move(260, 170);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    EXPECT_EQ(button->menu(), &menu.menu());
    EXPECT_EQ(button->popupMode(), QToolButton::InstantPopup);
    EXPECT_FALSE(button->toolTip().isEmpty());
    EXPECT_EQ(button->accessibleName(), "Window menu");
    EXPECT_FALSE(button->accessibleDescription().isEmpty());

    // From the keyboard the menu opens at its button.
    QTest::keyClick(&window, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(menu.menu().isVisible());
    // The button sits near the bottom-right corner, so the menu may open below it or flip above
    // it; the allowed distance from the button's bottom-left corner is the button's height plus
    // the menu's height.
    EXPECT_LE((menu.menu().geometry().topLeft() - button->mapToGlobal(QPoint(0, button->height()))).manhattanLength(),
              button->height() + menu.menu().height());
}

}  // namespace
}  // namespace kavex::ui
