// What every page of the wizard shares as a window: it opens exactly over the
// main page, its button row sits where it was designed, Enter presses its
// main button and Escape its cancel button wherever the focus is, and a
// screen reader finds a name on every control and nothing hidden.

#include "spoolkit/TBrowVyroForm.h"
#include "spoolkit/TFormServerIP.h"
#include "spoolkit/TMainForm.h"
#include "spoolkit/TSpoolkit.h"
#include "spoolkit/TVyroWizard.h"
#include "spoolkit/pages/TEndForm.h"
#include "spoolkit/pages/TFormAskPrn.h"
#include "spoolkit/pages/TFormHelpCDAddPrn.h"
#include "spoolkit/pages/TFormHelpInstPrn.h"
#include "spoolkit/pages/TFormHelpLex.h"
#include "spoolkit/pages/TFormHelpLex98.h"
#include "spoolkit/pages/TFormHelpNetError.h"
#include "spoolkit/pages/TFormHelpWizAddPrn.h"
#include "spoolkit/pages/TFormNoPrn.h"
#include "spoolkit/pages/TPrnForm.h"
#include "spoolkit/ports/TFormTcpPort.h"
#include "spoolkit/tests/WizardMachine.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string_view>

// Readable positions in the failures of tests.
inline void PrintTo(const QPoint& point, std::ostream* out)
{
    *out << '(' << point.x() << ", " << point.y() << ')';
}
inline void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << '(' << rect.x() << ", " << rect.y() << ") " << rect.width() << 'x' << rect.height();
}

namespace kavex::spoolkit {
namespace {

using testing::WizardMachine;

struct Page
{
    const char* name;
    std::function<QDialog*(WizardPages&)> page;
    const char* back;  // nullptr: no wizard button row
    const char* main;
    const char* cancel;
};

const Page kPages[] = {
    {"MainForm", [](WizardPages& p) { return p.MainForm; }, "BtnBack", "BtnNext", "Button1"},
    {"VyroWizard", [](WizardPages& p) { return p.VyroWizard; }, "BtnBack", "BtnNext", "Button1"},
    {"Spoolkit", [](WizardPages& p) { return p.Spoolkit; }, "BtnBack", "BtnNext", "Button1"},
    {"BrowVyroForm", [](WizardPages& p) { return p.BrowVyroForm; }, "BtnBack", "BtnSet", "Button1"},
    {"PrnForm", [](WizardPages& p) { return p.PrnForm; }, "BtnBack", "Button1", "Button2"},
    {"EndForm", [](WizardPages& p) { return p.EndForm; }, "Button2", "Button1", "Button3"},
    {"FormAskPrn", [](WizardPages& p) { return p.FormAskPrn; }, "Button2", "BtnNext", "Button3"},
    {"FormNoPrn", [](WizardPages& p) { return p.FormNoPrn; }, "BtnBack", "BtnNext", "Button2"},
    {"FormHelpInstPrn", [](WizardPages& p) { return p.FormHelpInstPrn; }, "BtnBack", "BtnNext", "Button1"},
    {"FormHelpWizAddPrn", [](WizardPages& p) { return p.FormHelpWizAddPrn; }, "BtnBack", "BtnNext", "Button1"},
    {"FormHelpCDAddPrn", [](WizardPages& p) { return p.FormHelpCDAddPrn; }, "BtnBack", "BtnNext", "Button1"},
    {"FormHelpNetError", [](WizardPages& p) { return p.FormHelpNetError; }, "BtnBack", "BtnNext", "Button1"},
    {"FormHelpLex", [](WizardPages& p) { return p.FormHelpLex; }, "BtnBack", "BtnNext", "Button1"},
    {"FormHelpLex98", [](WizardPages& p) { return p.FormHelpLex98; }, "BtnBack", "BtnNext", "Button1"},
    {"FormServerIP", [](WizardPages& p) { return p.FormServerIP; }, nullptr, "BtnOK", "BtnCancel"},
    {"FormTcpPort", [](WizardPages& p) { return p.FormTcpPort; }, nullptr, "btnOK", "btnCancel"},
};

const Page& pageNamed(const char* name)
{
    return *std::find_if(std::begin(kPages), std::end(kPages),
                         [name](const Page& page) { return std::string_view(page.name) == name; });
}

QPushButton* button(QDialog& page, const char* name)
{
    return page.findChild<QPushButton*>(QLatin1String(name));
}

// Creates the wizard and shows its main page, with a printer on the PC.
void startWizard(WizardMachine& machine)
{
    machine.addPrinter("HP LaserJet 1200", "LPT1:");
    ASSERT_EQ(machine.wizard.create(), std::nullopt);
    machine.wizard.pages.MainForm->show();
    machine.wizard.pages.MainForm->TimerLang->stop();
}

// Opens the page over the main page, as the wizard does, with the timers
// that would change it stopped.
QDialog& openPage(WizardMachine& machine, const Page& shown)
{
    QDialog& page = *shown.page(machine.wizard.pages);
    page.show();
    machine.wizard.pages.VyroWizard->Timer1->stop();
    machine.wizard.pages.BrowVyroForm->Timer1->stop();
    return page;
}

class WizardPageFrame : public ::testing::Test
{
protected:
    void SetUp() override { startWizard(machine); }

    WizardPages& pages() { return machine.wizard.pages; }
    QDialog& open(const Page& shown) { return openPage(machine, shown); }

    WizardMachine machine;
};

TEST_F(WizardPageFrame, EveryPageOpensExactlyOverTheMainPageWithItsButtonsInPlace)
{
    const QRect main = pages().MainForm->geometry();
    for (const Page& shown : kPages) {
        SCOPED_TRACE(shown.name);
        QDialog& page = open(shown);
        const QPoint centred = main.topLeft() + QPoint((main.width() - page.width()) / 2,
                                                       (main.height() - page.height()) / 2);
        EXPECT_EQ(page.geometry().topLeft(), centred);
        if (shown.back != nullptr) {
            EXPECT_EQ(page.width(), 522);
            EXPECT_EQ(button(page, shown.back)->geometry(), QRect(260, 358, 80, 25));
            EXPECT_EQ(button(page, shown.main)->geometry(), QRect(348, 358, 80, 25));
            EXPECT_EQ(button(page, shown.cancel)->geometry(), QRect(436, 358, 80, 25));
        }
        if (&page != pages().MainForm)
            page.hide();
    }
}

TEST_F(WizardPageFrame, EnterPressesTheMainButtonAndEscapeTheCancelButtonWhereverTheFocusIs)
{
    for (const Page& shown : kPages) {
        SCOPED_TRACE(shown.name);
        QDialog& page = open(shown);
        page.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
        QPushButton* mainButton = button(page, shown.main);
        QPushButton* cancelButton = button(page, shown.cancel);
        // Counted instead of acted on: what the buttons do is tested elsewhere.
        int mainPresses = 0;
        int cancelPresses = 0;
        for (QPushButton* pressed : page.findChildren<QPushButton*>())
            QObject::disconnect(pressed, &QPushButton::clicked, nullptr, nullptr);
        QObject::connect(mainButton, &QPushButton::clicked, [&] { ++mainPresses; });
        QObject::connect(cancelButton, &QPushButton::clicked, [&] { ++cancelPresses; });
        mainButton->setEnabled(true);

        const struct
        {
            QPushButton* focused;
            Qt::Key key;
            int main;
            int cancel;
        } presses[] = {
            {cancelButton, Qt::Key_Return, 1, 0},
            {mainButton, Qt::Key_Enter, 2, 0},
            {mainButton, Qt::Key_Escape, 2, 1},
            {cancelButton, Qt::Key_Escape, 2, 2},
        };
        for (const auto& press : presses) {
            press.focused->setFocus();
            QTest::keyClick(press.focused, press.key);
            EXPECT_EQ(mainPresses, press.main);
            EXPECT_EQ(cancelPresses, press.cancel);
        }
        // A disabled main button ignores Enter.
        mainButton->setEnabled(false);
        QTest::keyClick(cancelButton, Qt::Key_Return);
        EXPECT_EQ(mainPresses, 2);
        if (&page != pages().MainForm)
            page.hide();
    }
}

TEST_F(WizardPageFrame, EnterInThePortChooserTakesThePortInsteadOfAddingAnother)
{
    QDialog& chooser = open(pageNamed("FormTcpPort"));
    chooser.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&chooser));
    QPushButton* add = button(chooser, "btnAdd");
    int adds = 0;
    QObject::disconnect(add, &QPushButton::clicked, nullptr, nullptr);
    QObject::connect(add, &QPushButton::clicked, [&] { ++adds; });
    add->setFocus();
    QTest::keyClick(add, Qt::Key_Return);
    EXPECT_EQ(adds, 0);
    ASSERT_EQ(machine.boxTexts().size(), 1u);
    EXPECT_EQ(machine.boxTexts().back(), "You must select one port.");
    QTest::keyClick(add, Qt::Key_Space);
    EXPECT_EQ(adds, 1);
}

TEST(WizardPageGrowth, AFontWithTallerLinesGrowsEveryPageAlikeSoThatNothingIsCut)
{
    WizardMachine machine;
    startWizard(machine);
    TMainForm& main = *machine.wizard.pages.MainForm;
    // As designed, the substitute for the designed font needs no growth.
    ASSERT_EQ(main.width(), 522);
    for (const Page& shown : kPages) {
        QWidget& page = *shown.page(machine.wizard.pages);
        QFont larger = page.font();
        larger.setPixelSize(15);
        page.setFont(larger);
    }
    main.growPagesToFit();

    ASSERT_GT(main.width(), 522);
    EXPECT_LE(main.Label7->heightForWidth(main.Label7->width()), main.Label7->height());
    // The design grows as a whole: the button row keeps its proportions.
    const double factor = main.width() / 522.0;
    EXPECT_NEAR(main.BtnBack->x(), 260 * factor, 1.0);
    EXPECT_NEAR(main.BtnNext->x(), 348 * factor, 1.0);
    for (const Page& shown : kPages) {
        SCOPED_TRACE(shown.name);
        QDialog& page = openPage(machine, shown);
        if (shown.back != nullptr) {
            EXPECT_EQ(page.width(), main.width());
            EXPECT_EQ(page.geometry().topLeft(),
                      main.geometry().topLeft() + QPoint(0, (main.height() - page.height()) / 2));
        }
        if (&page != &main)
            page.hide();
    }
}

// What a screen reader would stumble on, one line each with the path of
// roles and names that leads there.
void collectProblems(QAccessibleInterface& node, const QString& path, bool insideView, QStringList& problems)
{
    const QAccessible::Role role = node.role();
    const QString name = node.text(QAccessible::Name);
    const QString here = path + QLatin1Char('/') + QString::number(role, 16) + QLatin1Char('[') + name +
                         QLatin1Char(']');
    if (node.state().invisible && !insideView) {
        problems << here + QStringLiteral(": hidden, but exposed");
        return;
    }
    static const QList<QAccessible::Role> acted = {
        QAccessible::PushButton, QAccessible::CheckBox, QAccessible::RadioButton, QAccessible::ComboBox,
        QAccessible::SpinBox,    QAccessible::List,     QAccessible::Table,       QAccessible::Tree,
        QAccessible::PageTab,    QAccessible::MenuItem, QAccessible::Link,        QAccessible::EditableText,
    };
    const bool editable = role == QAccessible::EditableText ||
                          (role == QAccessible::StaticText && node.state().editable);
    if ((acted.contains(role) || editable) && name.trimmed().isEmpty())
        problems << here + QStringLiteral(": no accessible name");
    if ((role == QAccessible::StaticText || role == QAccessible::Graphic) && !editable && name.isEmpty() &&
        node.childCount() == 0)
        problems << here + QStringLiteral(": says nothing");
    const bool view = role == QAccessible::List || role == QAccessible::Table || role == QAccessible::Tree;
    for (int i = 0; i < node.childCount(); ++i) {
        if (QAccessibleInterface* child = node.child(i))
            collectProblems(*child, here, insideView || view, problems);
    }
}

TEST(WizardPageTree, EveryControlHasANameAndNothingHiddenOrDecorativeIsExposed)
{
    for (const bool windows98 : {true, false}) {
        SCOPED_TRACE(windows98 ? "Windows 98" : "Windows XP");
        WizardMachine machine;
        if (windows98)
            machine.runWindows98();
        startWizard(machine);
        // A server and the rows of the lists, so that the data labels say something.
        machine.answerFrom("127.0.0.3", "QN7A1", "HP LaserJet 1200");
        for (const Page& shown : kPages) {
            SCOPED_TRACE(shown.name);
            QDialog& page = openPage(machine, shown);
            if (&page == machine.wizard.pages.VyroWizard)
                machine.wizard.pages.VyroWizard->Timer1Timer();
            if (&page == machine.wizard.pages.BrowVyroForm)
                machine.wizard.pages.BrowVyroForm->Timer1Timer();
            QStringList problems;
            collectProblems(*QAccessible::queryAccessibleInterface(&page), QString(), false, problems);
            EXPECT_EQ(problems, QStringList()) << problems.join(QLatin1Char('\n')).toStdString();
            page.hide();
        }
    }
}

}  // namespace
}  // namespace kavex::spoolkit
