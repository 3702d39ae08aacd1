/*
 * Drives the TCP/IP properties dialog TFormTcpip with Qt Test against a registry built from a
 * fixture file, and checks typing, focus moves, accessibility names, layout and the OK button.
 * Each test calls open, which builds, in dependency order, a machine folder, a device list,
 * emulated settings and the form, then waits until the window is active so that key clicks reach
 * its fields. The fake UI records every message box. Tests save the box count first so they
 * compare only boxes added later. What OK wrote is read back through TcpipTestMachine::value.
 */
#include "discovery/tcpip/EmulatedNetworkSettings.h"
#include "discovery/tcpip/TFormTcpip.h"
#include "discovery/tcpip/TcpipKeys.h"
#include "discovery/tcpip/WindowsRestart.h"
#include "discovery/tcpip/tests/TcpipTestMachine.h"
#include "platform/devices/RegistryDevices.h"
#include "platform/system/FakeClock.h"
#include "platform/system/FakeSystem.h"
#include "platform/system/ShutdownRecorder.h"
#include "platform/ui/FakeUi.h"
#include "platform/ui/MessageBoxTypes.h"

#include <QAccessible>
#include <QApplication>
#include <QInputMethodEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QtMath>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace kavex::discovery {
namespace {

// Warnings for an out-of-range octet: the first octet of an address allows 1 to 223, every later
// one 0 to 255.
const char* const kFirstRange = "Illegal input, please input value between 1~223.";
const char* const kOtherRange = "Illegal input, please input value between 0~255.";

// Sets only the platform id and the major and minor version, which is all the form's layout and
// restart choice are tested against here.
system::OsVersionInfo version(win32::DWORD platform, win32::DWORD major, win32::DWORD minor)
{
    system::OsVersionInfo info;
    info.dwPlatformId = platform;
    info.dwMajorVersion = major;
    info.dwMinorVersion = minor;
    return info;
}

// Two NT-platform systems (5.0 and 4.0) that get the NT layout, and one Windows-platform 4.10 that
// gets the 9x layout.
const system::OsVersionInfo kWindows2000 = version(system::VER_PLATFORM_WIN32_NT, 5, 0);
const system::OsVersionInfo kWindowsNt4 = version(system::VER_PLATFORM_WIN32_NT, 4, 0);
const system::OsVersionInfo kWindows98 = version(system::VER_PLATFORM_WIN32_WINDOWS, 4, 10);

class TFormTcpipTest : public ::testing::Test {
protected:
    void open(const char* fixture, const system::OsVersionInfo& os)
    {
        // The form is built on the settings, and the settings on the machine's store and the
        // devices, so both are destroyed before anything they use is replaced.
        form.reset();
        settings.reset();
        machine.emplace(fixture);
        system.versionInfo = os;
        system.temporaryFolderPath = machine->folder.path();
        devices.emplace(*machine->store);
        settings.emplace(*machine->store, system, *devices, clock, shutdown);
        form.emplace(TcpipServices{ui, *settings});
        // The typing helpers send keys to QApplication::focusWidget, which is a field of this form
        // only once its window is active. A failed ASSERT here returns from open alone, and the
        // calling test keeps running.
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&*form));
    }

    // Fields are named Memo1 to Memo<kFieldCount>, four to an address, starting at 1. findChild
    // gives nullptr for any other number.
    QLineEdit* memo(int number) const { return form->findChild<QLineEdit*>(QStringLiteral("Memo%1").arg(number)); }
    template <typename T>
    T* control(const char* name) const
    {
        return form->findChild<T*>(QString::fromLatin1(name));
    }

    // The number of the focused field, 0 when the focus is elsewhere.
    int focusedMemo() const
    {
        // Only one widget holds focus, so the first match is the only one.
        for (int number = 1; number <= kFieldCount; ++number)
            if (memo(number)->hasFocus())
                return number;
        return 0;
    }

    // Tests pass a count saved earlier to mid and so see only the boxes shown since then.
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const auto& box : ui.boxes())
            texts << box.text;
        return texts;
    }

    // Each character goes to whichever widget has focus at that moment. When a field hands focus
    // on (after a full stop, or after a third digit), the rest of the keys land in the next field;
    // "10." typed in Memo1 ends in Memo2.
    static void type(const QString& keys)
    {
        for (const QChar key : keys)
            QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
    }

    // The members are declared in dependency order, so the fixture destroys them in reverse: form,
    // then settings, then devices, and the machine last.
    std::optional<TcpipTestMachine> machine;
    system::FakeSystem system;
    ui::FakeUi ui;
    std::optional<devices::RegistryDevices> devices;
    system::FakeClock clock{0, 250};
    system::ShutdownRecorder shutdown;
    std::optional<EmulatedNetworkSettings> settings;
    std::optional<TFormTcpip> form;
};

TEST_F(TFormTcpipTest, TypedKeysFollowTheFieldRules)
{
    const struct
    {
        const char* name;
        int field;
        std::map<int, QString> before;  // every field from 1 to 8 not named starts empty
        QString keys;
        int focusAfter;
        std::map<int, QString> after;
        QString selected;
        QStringList warnings;
        std::pair<int, int> selection{-1, 0};  // start and length; -1: the cursor at the end
    } cases[] = {
        {"0 in the IP address", 1, {}, "0", 1, {{1, "1"}}, "1", {kFirstRange}},
        {"0 in the gateway", 9, {}, "0", 9, {{9, "1"}}, "1", {kFirstRange}},
        {"0 in the preferred DNS server", 17, {}, "0", 17, {{17, "1"}}, "1", {kFirstRange}},
        {"256", 2, {}, "256", 2, {{2, "255"}, {3, ""}}, "255", {kOtherRange}},
        {"192 fills a class C mask", 1, {}, "192", 2, {{1, "192"}, {5, "255"}, {6, "255"}, {7, "255"}, {8, "0"}}, "",
         {}},
        {"10 and a full stop fill a class A mask", 1, {}, "10.", 2, {{1, "10"}, {5, "255"}, {6, "0"}, {8, "0"}}, "", {}},
        {"172 fills a class B mask", 1, {}, "172", 2, {{5, "255"}, {6, "255"}, {7, "0"}, {8, "0"}}, "", {}},
        {"230 fills no mask", 1, {}, "230", 1, {{1, "223"}, {5, ""}, {8, ""}}, "223", {kFirstRange}},
        {"a filled mask field blocks the mask", 1, {{7, "1"}}, "192", 2, {{5, ""}, {7, "1"}}, "", {}},
        {"full stop in an empty field", 3, {}, ".", 3, {{3, ""}}, "", {}},
        {"blank and full stop in a last field", 8, {}, " .", 8, {{8, ""}}, "", {}},
        {"digit in a full field is lost", 3, {{3, "123"}}, "4", 4, {{3, "123"}, {4, ""}}, "", {}},
        {"letters are dropped", 2, {}, "a-", 2, {{2, ""}}, "", {}},
        {"last field takes digits only", 12, {}, "1a2.", 12, {{12, "12"}}, "", {}},
        {"the address runs on into the mask", 4, {}, "10.", 5, {{4, "10"}}, "", {}},
        {"a digit over the selected one of three replaces it and moves on", 3, {{3, "123"}}, "9", 4,
         {{3, "193"}, {4, ""}}, "", {}, {1, 1}},
        {"over a selected digit of Memo1, four digits make no mask", 1, {{1, "123"}}, "9", 2,
         {{1, "129"}, {5, ""}, {8, ""}}, "", {}, {2, 1}},
    };
    // One dialog serves every case. Each case clears all fields first, so a mask filled by one
    // case cannot block the mask rule in the next.
    open("nt-machine.reg", kWindows2000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int number = 1; number <= kFieldCount; ++number)
            memo(number)->clear();
        for (const auto& [number, text] : c.before)
            memo(number)->setText(text);
        // Focus, deselect and end put the cursor after the last character with nothing selected. A
        // case's selection then overrides this: {1, 1} on "123" selects "2", and typing 9 gives
        // "193".
        memo(c.field)->setFocus();
        memo(c.field)->deselect();
        memo(c.field)->end(false);
        if (c.selection.first >= 0)
            memo(c.field)->setSelection(c.selection.first, c.selection.second);
        // Warnings from earlier cases stay in the fake UI, so only boxes added after this count
        // belong to this case.
        const std::size_t boxesBefore = ui.boxes().size();
        type(c.keys);
        EXPECT_EQ(focusedMemo(), c.focusAfter);
        for (const auto& [number, text] : c.after)
            EXPECT_EQ(memo(number)->text(), text) << "Memo" << number;
        // A replaced value stays selected: after 0 in Memo1 the field holds "1" and "1" is
        // selected, ready to be typed over.
        EXPECT_EQ(memo(c.focusAfter)->selectedText(), c.selected);
        EXPECT_EQ(boxTexts().mid(static_cast<qsizetype>(boxesBefore)), c.warnings);
    }
}

// Each key is sent with the text a real keyboard event carries. Tab and Shift+Tab must still move
// between fields, Delete must still delete, and Alt combinations that match no label must change
// nothing.
TEST_F(TFormTcpipTest, KeysThatAreNoCharactersKeepTheirMeaningInTheFields)
{
    const struct
    {
        const char* name;
        int field;
        QString text;
        int cursor;
        Qt::Key key;
        QString keyText;  // what X11 gives with the key
        Qt::KeyboardModifiers modifiers;
        int focusAfter;
        QString textAfter;
    } cases[] = {
        {"Tab moves on", 2, "12", 2, Qt::Key_Tab, "\t", Qt::NoModifier, 3, "12"},
        {"Shift+Tab moves back", 2, "12", 2, Qt::Key_Backtab, "\t", Qt::ShiftModifier, 1, "12"},
        {"Delete deletes", 2, "123", 0, Qt::Key_Delete, "\x7f", Qt::NoModifier, 2, "23"},
        {"Alt alone does nothing", 2, "12", 2, Qt::Key_Alt, "", Qt::AltModifier, 2, "12"},
        {"Alt with a digit does nothing", 2, "12", 2, Qt::Key_1, "1", Qt::AltModifier, 2, "12"},
        {"Alt with no letter of the dialog", 2, "12", 2, Qt::Key_Z, "z", Qt::AltModifier, 2, "12"},
    };
    open("nt-machine.reg", kWindows2000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        memo(c.field)->setText(c.text);
        memo(c.field)->setFocus();
        memo(c.field)->setCursorPosition(c.cursor);
        QTest::sendKeyEvent(QTest::Click, memo(c.field), c.key, c.keyText, c.modifiers);
        EXPECT_EQ(focusedMemo(), c.focusAfter);
        EXPECT_EQ(memo(c.field)->text(), c.textAfter);
    }
    // None of these keys may raise a warning.
    EXPECT_TRUE(ui.boxes().empty());
}

// Minimising and restoring must keep the edited "99". Escape hides the dialog, and the next show
// reloads the fixture's "10" from the registry.
TEST_F(TFormTcpipTest, RestoringTheMinimisedDialogKeepsWhatWasTypedAndANewOpeningReloads)
{
    open("nt-machine.reg", kWindows2000);
    ASSERT_EQ(memo(4)->text(), "10");
    memo(4)->setText("99");

    form->setWindowState(Qt::WindowMinimized);
    form->setWindowState(Qt::WindowNoState);
    EXPECT_EQ(memo(4)->text(), "99");

    QTest::keyClick(memo(4), Qt::Key_Escape);
    ASSERT_FALSE(form->isVisible());
    form->show();
    EXPECT_EQ(memo(4)->text(), "10");
}

// The key filter drops letters, but an input method commit inserts text without any key press, so
// only OK's validation can catch it.
TEST_F(TFormTcpipTest, OkRefusesTextThatCamePastTheKeyFilter)
{
    open("nt-machine.reg", kWindows2000);
    // An input method commits text without key presses.
    memo(3)->setFocus();
    // Selecting everything makes the commit replace the field's text, so the field holds exactly
    // "7x".
    memo(3)->selectAll();
    QInputMethodEvent commit;
    commit.setCommitString("7x");
    QApplication::sendEvent(memo(3), &commit);
    ASSERT_EQ(memo(3)->text(), "7x");

    // Return in a field presses OK, which must warn, refocus and select the bad field, and keep
    // the dialog open.
    QTest::keyClick(memo(3), Qt::Key_Return);
    EXPECT_EQ(boxTexts(), QStringList{"Invalid characters! Please enter only digit characters."});
    EXPECT_EQ(focusedMemo(), 3);
    EXPECT_EQ(memo(3)->selectedText(), "7x");
    EXPECT_TRUE(form->isVisible());
    // The interface's IPAddress still holds the fixture's two addresses, so the refusal came
    // before anything was written.
    EXPECT_EQ(machine->value(std::string(kTcpipInterfacesKey) + "\\{6D1C3A10-5B2E-4C1F-9A11-0000000000A1}",
                             "IPAddress"),
              "multi23:192.168.1.10|10.0.0.5|");
}

TEST_F(TFormTcpipTest, ScreenReadersFindNamedFieldsAndOnlyTheShownControls)
{
    open("nt-machine.reg", kWindows2000);
    QStringList names;
    QStringList unnamed;
    // The lambda is held in a std::function so that it can call itself for each child.
    const std::function<void(QAccessibleInterface*)> visit = [&](QAccessibleInterface* parent) {
        for (int i = 0; i < parent->childCount(); ++i) {
            QAccessibleInterface* child = parent->child(i);
            const QString name = child->text(QAccessible::Name);
            names << name;
            const QAccessible::Role role = child->role();
            // Client and Grouping roles are containers and need no name. The role in hex and the
            // object name make a failure readable.
            if (name.trimmed().isEmpty() && role != QAccessible::Client && role != QAccessible::Grouping)
                unnamed << QString::number(role, 16) + u' ' + child->object()->objectName();
            // A combo box's list is Qt's own part.
            if (role != QAccessible::ComboBox)
                visit(child);
        }
    };
    visit(QAccessible::queryAccessibleInterface(&*form));

    EXPECT_EQ(unnamed, QStringList());
    for (const char* shown : {"IP Address", "IP Address, part 1 of 4", "IP Address, part 4 of 4",
                              "Subnet Mask, part 2 of 4", "Default Gateway, part 3 of 4",
                              "Alternate DNS Server, part 4 of 4", "OK", "Cancel"})
        EXPECT_TRUE(names.contains(QLatin1String(shown))) << shown;
    // The 9x panel and the OK of the adapterless dialog are hidden here.
    for (const char* hidden : {"Host:", "DNS Server Search Order", "Enable DNS"})
        EXPECT_FALSE(names.contains(QLatin1String(hidden))) << hidden;
    // Exactly one OK: the adapterless dialog's own OK must not be exposed while it is hidden.
    EXPECT_EQ(names.count("OK"), 1);
    const auto* field = memo(1);
    EXPECT_EQ(field->accessibleDescription(), "A number from 1 to 223");
    EXPECT_EQ(memo(5)->accessibleDescription(), "A number from 0 to 255");
}

TEST_F(TFormTcpipTest, ShowsTheFirstNtAdapterAndItsPanel)
{
    open("nt-machine.reg", kWindows2000);
    EXPECT_EQ(form->objectName(), "FormTcpip");
    EXPECT_EQ(form->windowTitle(), "TCP/IP Properties");
    const auto* adapters = control<QComboBox>("cbDevice");
    ASSERT_EQ(adapters->count(), 2);
    EXPECT_EQ(adapters->itemText(0), "Fast Ethernet Adapter <b>&1</b>");
    EXPECT_EQ(memo(1)->text(), "192");
    EXPECT_EQ(memo(17)->text(), "10");
    EXPECT_TRUE(control<QWidget>("Panel2")->isVisible());
    EXPECT_FALSE(control<QWidget>("Panel1")->isVisible());
    EXPECT_FALSE(control<QWidget>("CheckBoxDns")->isVisible());
    // The dots sit between the four fields laid over this label.
    EXPECT_EQ(control<QLabel>("StaticText1")->text(), "           .           .           .");

    // The DHCP adapter switches the address and mask off, not the gateway.
    control<QComboBox>("cbDevice")->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt reserves for user choices, so the signal
    // is invoked by hand to run the form's handler.
    QMetaObject::invokeMethod(control<QComboBox>("cbDevice"), "activated", Q_ARG(int, 1));
    EXPECT_TRUE(control<QCheckBox>("CheckBoxDhcp")->isChecked());
    EXPECT_FALSE(memo(1)->isEnabled());
    EXPECT_FALSE(memo(8)->isEnabled());
    EXPECT_TRUE(memo(9)->isEnabled());
    EXPECT_EQ(memo(9)->text(), "44");

    // Alt letters reach only what is visible and enabled.
    QTest::keyClick(memo(9), Qt::Key_P, Qt::AltModifier);
    EXPECT_EQ(focusedMemo(), 17);
    QTest::keyClick(memo(17), Qt::Key_I, Qt::AltModifier);
    EXPECT_EQ(focusedMemo(), 17) << "the IP address is switched off";
    QTest::keyClick(memo(17), Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(focusedMemo(), 9);
}

// Also run with the screen scaled for 120 dpi (see CMakeLists.txt).
TEST_F(TFormTcpipTest, DotsShowInEveryGapBetweenTheFields)
{
    const struct
    {
        const char* name;
        const char* fixture;
        system::OsVersionInfo os;
        std::vector<int> addresses;  // the frames this layout shows
    } cases[] = {
        {"NT layout", "nt-machine.reg", kWindows2000, {1, 2, 3, 5, 6}},
        {"9x layout", "9x-machine.reg", kWindows98, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.fixture, c.os);
        for (const int address : c.addresses) {
            SCOPED_TRACE(address);
            // Frame n lies behind fields 4n-3 to 4n. Gap 0 of frame 2 is the space between Memo5
            // and Memo6.
            auto* frame = control<QLabel>(QStringLiteral("StaticText%1").arg(address).toLatin1());
            ASSERT_TRUE(frame->isVisible());
            // The grab is in device pixels, so widget coordinates are scaled by the ratio. Ceil
            // and floor keep the scan strictly inside the gap, even at 120 dpi.
            const QImage image = frame->grab().toImage();
            const qreal ratio = image.devicePixelRatio();
            // A pixel counts as ink when it is more than 100 grey levels darker than the field
            // background.
            const int paper = qGray(frame->palette().color(QPalette::Base).rgb());
            for (int gap = 0; gap < 3; ++gap) {
                // Field geometry is relative to the field's parent and is used directly as image
                // coordinates, which holds while the fields sit inside the frame.
                const QRect left = memo(address * 4 - 3 + gap)->geometry();
                const QRect right = memo(address * 4 - 2 + gap)->geometry();
                ASSERT_LT(left.right(), right.left());
                bool inked = false;
                for (int x = qCeil((left.right() + 1) * ratio); x < qFloor(right.left() * ratio); ++x)
                    for (int y = qCeil(left.top() * ratio); y < qFloor((left.bottom() + 1) * ratio); ++y)
                        inked = inked || qGray(image.pixel(x, y)) < paper - 100;
                EXPECT_TRUE(inked) << "no dot after field " << gap + 1;
            }
        }
        form.reset();
    }
}

TEST_F(TFormTcpipTest, ShrinksToOneButtonWithoutAdapters)
{
    // With no fixture the hive starts empty, so no adapter is found and the dialog shrinks to a
    // single OK.
    open(nullptr, kWindows2000);
    EXPECT_TRUE(control<QPushButton>("bbtnOK1")->isVisible());
    EXPECT_FALSE(control<QComboBox>("cbDevice")->isVisible());
    EXPECT_FALSE(control<QWidget>("GroupBox1")->isVisible());
    // Shrinking leaves the dialog less than 120 pixels tall.
    EXPECT_LT(form->height(), 120);
    QTest::keyClick(control<QPushButton>("bbtnOK1"), Qt::Key_Return);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(TFormTcpipTest, OkRefusesAnIncompleteAddressAndKeepsTheDialogOpen)
{
    open("nt-machine.reg", kWindows2000);
    memo(3)->clear();
    memo(10)->setText("1");
    memo(9)->clear();
    // The gateway is incomplete too (Memo9 empty, Memo10 set), but the address is checked first,
    // so its message and Memo3 win.
    QTest::mouseClick(control<QPushButton>("bbtnOK"), Qt::LeftButton);
    EXPECT_EQ(boxTexts(), QStringList{"The IP address is incomplete. Please fill in the blank field."});
    EXPECT_EQ(focusedMemo(), 3);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(machine->value(std::string(kTcpipInterfacesKey) + "\\{6D1C3A10-5B2E-4C1F-9A11-0000000000A1}",
                             "IPAddress"),
              "multi23:192.168.1.10|10.0.0.5|");
}

TEST_F(TFormTcpipTest, OkRestartsTheAdapterOrAsksToRestartWindows)
{
    const struct
    {
        const char* name;
        const char* fixture;
        system::OsVersionInfo os;
        int answer;
        bool restarted;
        QStringList boxes;
        std::vector<std::string> shutdownCalls;
    } cases[] = {
        {"Windows 2000 restarts the device", "nt-machine.reg", kWindows2000, ui::IDNO, true, {}, {}},
        {"NT 4 counts as restarted without touching the device", "nt-machine.reg", kWindowsNt4, ui::IDNO, true, {}, {}},
        {"Windows 98 asks, Yes restarts", "9x-machine.reg", kWindows98, ui::IDYES, false, {kRestartQuestion},
         {"ExitWindowsEx 0x2 0x4"}},
        {"Windows 98 asks, No does nothing", "9x-machine.reg", kWindows98, ui::IDNO, false, {kRestartQuestion}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fake UI and the shutdown recorder outlive open, so each case replaces them to start
        // with no boxes and no calls.
        ui = ui::FakeUi();
        shutdown = system::ShutdownRecorder();
        open(c.fixture, c.os);
        // The queued answer is used only if the form asks the restart question. The NT cases ask
        // nothing.
        ui.queueAnswer(c.answer);
        // The 9x fixture's address 0.0.0.0 warns while it loads.
        const qsizetype boxesBefore = boxTexts().size();
        // Confirms that the 9x fixture has loaded before its fields are edited.
        if (c.os.dwPlatformId == system::VER_PLATFORM_WIN32_WINDOWS) {
            ASSERT_EQ(control<QLineEdit>("edtHost")->text(), "kitchen");
        }
        memo(4)->setText("99");
        QTest::mouseClick(control<QPushButton>("bbtnOK"), Qt::LeftButton);
        EXPECT_EQ(boxTexts().mid(boxesBefore), c.boxes);
        EXPECT_EQ(form->adapterRestarted(), c.restarted);
        EXPECT_EQ(shutdown.calls(), c.shutdownCalls);
        EXPECT_FALSE(form->isVisible());
        const std::string device = std::string(devices::kDeviceEnumKey) + "\\PCI\\VEN_8086&DEV_1229\\3&61AAA01&0&40";
        // Only the NT fixture has this device key. After OK its DevNodeStatus must hold the given
        // value, and on 9x the key stays absent.
        EXPECT_EQ(machine->value(device, "DevNodeStatus"), c.fixture == std::string("nt-machine.reg") ? "dword:25174026" : "<no key>");
        form.reset();
    }
}

}  // namespace
}  // namespace kavex::discovery
