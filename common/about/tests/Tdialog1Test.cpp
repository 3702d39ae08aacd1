/*
 * Drives Tdialog1 under a QApplication, against a registry Store kept in a fresh temporary folder
 * for each test and a RecordingShell whose opened list is compared with the addresses expected.
 * The table-driven tests reset the suite key before every case, write only the values the case
 * names, build a new dialog and check the icon's tool tip, cursor, focus and accessible names, the
 * labels' texts, the closing keys and the placement.
 */
#include "common/about/AppVersion.h"
#include "common/about/Tdialog1.h"
#include "common/suite/SuiteKey.h"
#include "platform/registry/Store.h"
#include "platform/shell/RecordingShell.h"
#include "platform/ui/ShownControlsAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace kavex::about {
namespace {

using suite::kSuiteKey;

// The text a tool tip shows: Qt renders text that looks like markup.
QString shownToolTip(const QString& toolTip)
{
    // Plain text passes through, while rich text is rendered through QTextDocument. The dialog's
    // escaped "<qt>" hint therefore comes back as the text that was typed.
    if (!Qt::mightBeRichText(toolTip))
        return toolTip;
    QTextDocument document;
    document.setHtml(toolTip);
    return document.toPlainText();
}

class Tdialog1Test : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // These are static because QApplication keeps references to argc and argv for its whole
        // lifetime.
        static int argc = 1;
        static char name[] = "about_tests";
        static char* argv[] = {name, nullptr};
        // Never destroyed: Qt's own globals are gone by the time static objects die.
        static auto* application = new QApplication(argc, argv);
        Q_UNUSED(application);
        // As the programs' application object does.
        ui::ShownControlsAccessible::install();
    }

    void SetUp() override
    {
        ASSERT_TRUE(machine.isValid());
        // The fixture is created per test, so each test gets its own empty machine folder.
        store.emplace(machine.path().toStdString());
    }

    // Writes the suite key with the values given; nullopt leaves a value out.
    void writeSuiteKey(const std::optional<std::string>& copyright, const std::optional<std::string>& brandUrl)
    {
        registry::Key key;
        // A value passed as nullopt is left out, so the dialog falls back to its defaults.
        ASSERT_EQ(store->createKey(registry::RootKey::LocalMachine, kSuiteKey, key), win32::ERROR_SUCCESS);
        if (copyright) {
            ASSERT_EQ(key.setString("Copyright", *copyright), win32::ERROR_SUCCESS);
        }
        if (brandUrl) {
            ASSERT_EQ(key.setString("BrandUrl", *brandUrl), win32::ERROR_SUCCESS);
        }
    }

    void resetSuiteKey()
    {
        // The fixture outlives the cases of one table. Deleting the key and clearing the record
        // lets each case start from no key and nothing opened.
        store->deleteTree(registry::RootKey::LocalMachine, kSuiteKey);
        shell.opened.clear();
    }

    static QLabel* label(const Tdialog1& dialog, const char* name)
    {
        // Controls are found by object name, which is why the dialog names each one.
        return dialog.findChild<QLabel*>(QLatin1String(name));
    }

    QTemporaryDir machine;
    std::optional<registry::Store> store;
    shell::RecordingShell shell;
};

TEST_F(Tdialog1Test, BrandAddressDecidesWhereTheIconLeads)
{
    struct Case {
        const char* name;
        bool suiteKeyExists;
        std::optional<std::string> brandUrl;
        QString shownHint;   // empty: no hint and no hand cursor
        QString opened;      // empty: a click opens nothing
    };
    const Case cases[] = {
        {"suite key missing", false, std::nullopt, "Click to go to www.kavex.example", "http://www.kavex.example"},
        {"value missing", true, std::nullopt, "Click to go to www.kavex.example", "http://www.kavex.example"},
        {"switched off with 0", true, "0", "", ""},
        {"empty", true, "", "", ""},
        {"only blanks", true, "   ", "", ""},
        {"without scheme", true, "www.brand.example", "Click to go to www.brand.example", "http://www.brand.example"},
        {"with web scheme", true, "http://www.brand.example", "Click to go to http://www.brand.example",
         "http://www.brand.example"},
        {"secure scheme in capitals", true, "HTTPS://secure.example", "Click to go to HTTPS://secure.example",
         "HTTPS://secure.example"},
        {"other scheme stays a host name", true, "file:///etc/passwd", "Click to go to file:///etc/passwd",
         "http://file:///etc/passwd"},
        {"markup shows as typed", true, "<b>brand</b>.example", "Click to go to <b>brand</b>.example",
         "http://<b>brand</b>.example"},
    };
    // The constructor reads the registry only once, so each case needs a fresh dialog.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetSuiteKey();
        // The "suite key missing" case writes nothing at all.
        if (c.suiteKeyExists)
            writeSuiteKey(std::nullopt, c.brandUrl);

        Tdialog1 dialog(AboutDesign::discovery(), *store, shell);
        dialog.show();
        QLabel* icon = label(dialog, "Image1");
        ASSERT_NE(icon, nullptr);

        EXPECT_EQ(shownToolTip(icon->toolTip()), c.shownHint);
        EXPECT_EQ(icon->cursor().shape(), c.shownHint.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
        // mouseClick sends a press and a release on the icon. With no link, followed still fires,
        // but Image1Click opens nothing.
        QTest::mouseClick(icon, Qt::LeftButton);
        EXPECT_EQ(shell.opened, c.opened.isEmpty() ? QStringList() : QStringList{c.opened});
    }
}

TEST_F(Tdialog1Test, KeyboardReachesAndFollowsTheLinkAndScreenReadersSeeIt)
{
    const struct {
        const char* name;
        std::optional<std::string> brandUrl;
        Qt::Key key;
        bool isLink;
    } cases[] = {
        {"Enter on the link", std::nullopt, Qt::Key_Return, true},
        {"Space on the link", std::nullopt, Qt::Key_Space, true},
        {"no link: Tab stays on OK", "0", Qt::Key_Space, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetSuiteKey();
        writeSuiteKey(std::nullopt, c.brandUrl);
        // Each program brings its icon.
        AboutDesign design = AboutDesign::discovery();
        QPixmap icon(32, 32);
        icon.fill(Qt::blue);
        design.programIcon = QIcon(icon);
        Tdialog1 dialog(design, *store, shell);
        dialog.show();
        // Waiting for activation makes OK the focus widget before Tab is sent.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QLabel* link = label(dialog, "Image1");

        // With BrandUrl "0" the icon is decorative and takes no focus, so Tab leaves focus on OK.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget() == link, c.isLink);
        QTest::keyClick(QApplication::focusWidget(), c.key);
        // In the no-link case Space lands on OK, which closes the box, and nothing is opened.
        EXPECT_EQ(shell.opened, c.isLink ? QStringList{"http://www.kavex.example"} : QStringList());

        QStringList names;
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(&dialog);
        // Collects the accessible Name of every direct child of the dialog.
        for (int i = 0; i < box->childCount(); ++i)
            names << box->child(i)->text(QAccessible::Name);
        EXPECT_EQ(names.contains("Click to go to www.kavex.example"), c.isLink);
        EXPECT_TRUE(names.contains("Findwell"));
        // Five children are expected with a link and four without; the bevel is never counted, and
        // the icon is counted only as a link.
        EXPECT_EQ(box->childCount(), c.isLink ? 5 : 4) << "the bevel only decorates";
    }
}

TEST_F(Tdialog1Test, BrandUrlOfAnotherTypeCountsAsMissing)
{
    registry::Key key;
    ASSERT_EQ(store->createKey(registry::RootKey::LocalMachine, kSuiteKey, key), win32::ERROR_SUCCESS);
    // A DWORD value under the name BrandUrl cannot be read by queryString as a string.
    ASSERT_EQ(key.setDword("BrandUrl", 0), win32::ERROR_SUCCESS);
    key.close();

    Tdialog1 dialog(AboutDesign::discovery(), *store, shell);
    EXPECT_EQ(dialog.linkTarget(), QStringLiteral("http://www.kavex.example"));
}

// Both click and double click are bound to the link, so a double click asks
// twice: once for its first click, once for the double click, and not again
// when the button goes up.
TEST_F(Tdialog1Test, DoubleClickOnTheIconOpensTheSiteThroughBothBindings)
{
    Tdialog1 dialog(AboutDesign::discovery(), *store, shell);
    dialog.show();
    QLabel* icon = label(dialog, "Image1");
    // The events a double click delivers to a widget.
    QTest::mousePress(icon, Qt::LeftButton);
    QTest::mouseRelease(icon, Qt::LeftButton);
    QTest::mousePress(icon, Qt::LeftButton);
    QTest::mouseDClick(icon, Qt::LeftButton);
    // The double click cleared pressed_, so this release emits nothing. The two opens come from
    // the first release and the double click.
    QTest::mouseRelease(icon, Qt::LeftButton);
    EXPECT_EQ(shell.opened, QStringList(2, QStringLiteral("http://www.kavex.example")));
}

TEST_F(Tdialog1Test, CopyrightFromTheRegistryShowsAsPlainText)
{
    struct Case {
        const char* name;
        std::optional<std::string> copyright;
        QString shown;
    };
    // The UTF-8 bytes pass through std::string, and the dialog decodes them with fromStdString;
    // the markup case checks that entities stay literal.
    const Case cases[] = {
        {"missing keeps the maker's text", std::nullopt, QString::fromLatin1(kMakerCopyright)},
        {"markup shows as typed", "<b>Brand</b> &amp; Co.", "<b>Brand</b> &amp; Co."},
        {"UTF-8 text", "\u00A9 2026 \u0141\u00F3d\u017A", QString::fromUtf8("\u00A9 2026 \u0141\u00F3d\u017A")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetSuiteKey();
        writeSuiteKey(c.copyright, std::nullopt);

        Tdialog1 dialog(AboutDesign::spoolkit(), *store, shell);
        QLabel* copyright = label(dialog, "Label2");
        ASSERT_NE(copyright, nullptr);
        EXPECT_EQ(copyright->text(), c.shown);
        EXPECT_EQ(copyright->textFormat(), Qt::PlainText);
    }
}

TEST_F(Tdialog1Test, ClosesOnOkEscapeEnterAndReturn)
{
    struct Case {
        const char* name;
        std::optional<Qt::Key> key;  // nullopt: a click on OK
    };
    const Case cases[] = {
        {"OK button", std::nullopt},
        {"Escape", Qt::Key_Escape},
        {"Return", Qt::Key_Return},
        {"keypad Enter", Qt::Key_Enter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tdialog1 dialog(AboutDesign::discovery(), *store, shell);
        dialog.show();
        // Keys are sent to the focus widget, so the window must be active first.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        // Escape rejects the dialog; Return and keypad Enter press OK, the default button.
        if (c.key)
            QTest::keyClick(QApplication::focusWidget(), *c.key);
        else
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST_F(Tdialog1Test, ClosesWhenAnotherWindowIsActivated)
{
    QWidget other;
    other.show();
    Tdialog1 dialog(AboutDesign::discovery(), *store, shell);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

    // Activating the other window sends the box a WindowDeactivate, and event() closes it.
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(Tdialog1Test, OpensCentredOnTheScreenOrOnTheMainWindow)
{
    QWidget mainWindow;
    mainWindow.setGeometry(30, 40, 300, 200);
    mainWindow.show();
    // Taken after show, so the frame geometry includes the window decoration.
    const QPoint screenCentre = mainWindow.screen()->availableGeometry().center();
    const QPoint mainWindowCentre = mainWindow.frameGeometry().center();

    struct Case {
        const char* name;
        AboutDesign design;
        QPoint centre;
    };
    const Case cases[] = {
        {"discovery", AboutDesign::discovery(), screenCentre},
        {"Spoolkit", AboutDesign::spoolkit(), mainWindowCentre},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tdialog1 dialog(c.design, *store, shell, &mainWindow);
        dialog.show();
        // A tolerance of one pixel covers the rounding of integer rectangle centres.
        EXPECT_LE((dialog.frameGeometry().center() - c.centre).manhattanLength(), 1);
    }
}

TEST_F(Tdialog1Test, VersionLabelShowsWhatTheMainWindowComposed)
{
    Tdialog1 dialog(AboutDesign::discovery(), *store, shell);
    QLabel* version = label(dialog, "LabAppVer");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), QStringLiteral("Version 1.0.0.0"));

    // The label shows exactly the text it is given; the dialog does no formatting of its own.
    dialog.setAppVersion(formatAppVersion({65535, 0, 7, 12}));
    EXPECT_EQ(version->text(), QStringLiteral("Version 65535.0.7.12"));
}

// The language files address the box and its controls by these names.
TEST_F(Tdialog1Test, ControlsCarryTheirDesignedNames)
{
    Tdialog1 dialog(AboutDesign::spoolkit(), *store, shell);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("dialog1"));
    for (const char* name : {"Bevel1", "Image1", "Label1", "Label2", "LabAppVer", "btnOK"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(dialog.findChild<QWidget*>(QLatin1String(name)), nullptr);
    }
}

}  // namespace
}  // namespace kavex::about
