// Which Qt objects are components of which kind, how their text is read and
// set, and which objects of a window count as its components.

#include "common/language/ComponentKinds.h"
#include "common/language/LanguageWindows.h"

#include "LanguageTestApplication.h"
#include "QStringPrinter.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace kavex::language;

namespace {

// Every test here makes Qt widgets, so SetUp first makes sure the test program's one Application
// exists; languageTestApplication builds it on the first call and returns the same object after
// that.
class LanguageComponentKindsTest : public ::testing::Test {
protected:
    void SetUp() override { languageTestApplication(); }
};

TEST_F(LanguageComponentKindsTest, TellsTheKindAndReadsAndSetsTheText)
{
    // Each case makes one object as a child of a fresh window and names the kind componentKind
    // must report; std::nullopt marks an object that is no component, and the text checks are
    // skipped for it.
    const struct {
        const char* name;
        std::function<QObject*(QWidget& window)> create;
        std::optional<ComponentKind> kind;
    } cases[] = {
        {"push button", [](QWidget& w) { return new QPushButton("&Next >", &w); }, ComponentKind::Button},
        {"tool button", [](QWidget& w) { auto* b = new QToolButton(&w); b->setText("More..."); return b; },
         ComponentKind::SpeedButton},
        {"label", [](QWidget& w) { return new QLabel("Server:", &w); }, ComponentKind::Label},
        {"file dialog", [](QWidget& w) { return new QFileDialog(&w, "Open"); }, ComponentKind::OpenDialog},
        {"action", [](QWidget& w) { return new QAction("&Search", &w); }, ComponentKind::MenuItem},
        {"menu placed in a menu bar",
         [](QWidget& w) {
             // The menu that addMenu returns is what is checked: a QMenu placed in a menu bar
             // counts as a menu item, while the free-standing QMenu of the popup case has no kind.
             auto* bar = new QMenuBar(&w);
             return bar->addMenu("&File");
         },
         ComponentKind::MenuItem},
        {"check box", [](QWidget& w) { return new QCheckBox("DHCP", &w); }, ComponentKind::CheckBox},
        {"group box", [](QWidget& w) { return new QGroupBox(" DNS ", &w); }, ComponentKind::GroupBox},
        {"radio button", [](QWidget& w) { return new QRadioButton("Yes", &w); }, ComponentKind::RadioButton},
        {"tab page",
         [](QWidget& w) {
             // The second page is returned, so its text must come from its own tab title, Second,
             // and not from the first tab; the plain widget of the last case, outside any tab
             // widget, has no kind.
             auto* tabs = new QTabWidget(&w);
             auto* page = new QWidget;
             tabs->addTab(new QWidget, "First");
             tabs->addTab(page, "Second");
             return page;
         },
         ComponentKind::TabSheet},
        {"popup menu", [](QWidget& w) { return new QMenu("Popup", &w); }, std::nullopt},
        {"line edit", [](QWidget& w) { return new QLineEdit("text", &w); }, std::nullopt},
        {"label showing a picture",
         [](QWidget& w) {
             // A label that shows only a picture has no kind, unlike the text label above.
             auto* image = new QLabel(&w);
             QPixmap picture(16, 16);
             picture.fill(Qt::blue);
             image->setPixmap(picture);
             return image;
         },
         std::nullopt},
        {"frame", [](QWidget& w) { return new QFrame(&w); }, std::nullopt},
        {"widget outside a tab widget", [](QWidget& w) { return new QWidget(&w); }, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The window owns the created object through its parent, so each object is deleted at the
        // end of its pass and cannot show up in a later case.
        QWidget window;
        QObject* component = c.create(window);
        // ASSERT stops the case here, because with the wrong kind the text calls below would treat
        // the object as another type of component.
        ASSERT_EQ(componentKind(*component), c.kind);
        if (!c.kind)
            continue;
        EXPECT_FALSE(componentText(*component, *c.kind).isEmpty());
        // The text holds markup and must come back exactly as set, so setting a text neither
        // strips tags nor renders them.
        setComponentText(*component, *c.kind, "<b>Neu</b>");
        EXPECT_EQ(componentText(*component, *c.kind), "<b>Neu</b>");
    }
}

// A label set to rich text is switched to plain text, so markup in a caption is shown as typed.
TEST_F(LanguageComponentKindsTest, ALabelShowsTextFromAFileAsPlainText)
{
    QLabel label;
    label.setTextFormat(Qt::RichText);
    setComponentText(label, ComponentKind::Label, "<a href=\"x\">link</a>");
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
}

// Only the QLabel widgets on the bar are panels, numbered from 0 in the order they were added,
// normal or permanent; the line edit is skipped, and indexes 2 and -1 fail without changing any
// panel.
TEST_F(LanguageComponentKindsTest, StatusPanelsAreTheLabelsOnTheBar)
{
    QStatusBar bar;
    bar.addWidget(new QLabel("one"));
    bar.addPermanentWidget(new QLabel("two"));
    bar.addWidget(new QLineEdit("not a panel"));
    EXPECT_EQ(componentKind(bar), ComponentKind::StatusBar);
    EXPECT_EQ(statusPanelTexts(bar), (QStringList{"one", "two"}));
    EXPECT_TRUE(setStatusPanelText(bar, 1, "zwei"));
    EXPECT_FALSE(setStatusPanelText(bar, 2, "drei"));
    EXPECT_FALSE(setStatusPanelText(bar, -1, "minus"));
    EXPECT_EQ(statusPanelTexts(bar), (QStringList{"one", "zwei"}));
}

// Sets the object name and returns the same pointer, so an object can be made and named in one
// expression; callers cast it back to the type they created.
QObject* named(QObject* object, const char* name)
{
    object->setObjectName(name);
    return object;
}

// The expected list follows the order the objects are made: the unnamed central widget is left out
// but its children are in, the status bar's label is a panel and not a component, the nested
// dialogs are components but their button is not, and the plain QObject is listed while the action
// it owns is not.
TEST_F(LanguageComponentKindsTest, AWindowsComponentsAreTheNamedObjectsOutsideNestedWindows)
{
    QMainWindow window;
    window.setObjectName("MainForm");
    auto* central = new QWidget;  // unnamed: not a component, but its children are
    window.setCentralWidget(central);
    named(new QLabel("Label", central), "Label1");
    auto* group = static_cast<QGroupBox*>(named(new QGroupBox("Group", central), "GroupBox1"));
    named(new QCheckBox("Check", group), "CheckBox1");
    auto* tabs = static_cast<QTabWidget*>(named(new QTabWidget(central), "PageControl1"));
    auto* page = named(new QWidget, "TabSheet1");
    tabs->addTab(static_cast<QWidget*>(page), "Page");
    named(new QLabel("On the page", static_cast<QWidget*>(page)), "Label3");
    auto* menu = window.menuBar()->addMenu("&File");
    named(menu, "File1");
    named(menu->addAction("E&xit"), "Exit1");
    auto* popup = static_cast<QMenu*>(named(new QMenu(&window), "PopupMenu2"));
    named(popup->addAction("&Search"), "Search1");
    auto* bar = static_cast<QStatusBar*>(named(new QStatusBar, "StatusBar1"));
    window.setStatusBar(bar);
    bar->addWidget(static_cast<QLabel*>(named(new QLabel("panel"), "PanelLabel")));  // a panel, not a component
    named(new QFileDialog(&window), "OpenDialog1");
    // Nested windows, created in another order than their names'.
    named(new QDialog(&window), "FormTcpip");
    named(new QDialog(&window), "dialog1");
    auto* nested = named(new QDialog(&window), "FormLang");
    named(new QPushButton("OK", static_cast<QWidget*>(nested)), "btnOK");
    named(new QObject(&window), "LngINISupp1");
    // findChild finds the plain object by its name, so this action's parent is LngINISupp1 and not
    // a widget.
    named(new QAction("owned by a plain object", window.findChild<QObject*>("LngINISupp1")), "Hidden1");

    QStringList names;
    for (const QObject* component : componentsOf(window))
        names.append(component->objectName());
    EXPECT_EQ(names, (QStringList{"Label1", "GroupBox1", "CheckBox1", "PageControl1", "TabSheet1", "Label3",
                                  "File1", "Exit1", "PopupMenu2", "Search1", "StatusBar1", "OpenDialog1",
                                  "FormTcpip", "dialog1", "FormLang", "LngINISupp1"}));

    // The main window comes first, then the dialogs in the order they were made rather than by
    // name; the file dialog is not in this list.
    QStringList windows;
    for (const QWidget* w : languageWindows())
        windows.append(w->objectName());
    EXPECT_EQ(windows, (QStringList{"MainForm", "FormTcpip", "dialog1", "FormLang"}));
}

}  // namespace
