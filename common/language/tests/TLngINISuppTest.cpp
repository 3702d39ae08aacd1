// TLngINISupp on real windows: captions applied from the file, missing ones
// added to it, and the language menus.

#include "common/language/TLngINISupp.h"

#include "FileHelpers.h"
#include "QStringPrinter.h"
#include "LanguageTestApplication.h"
#include "platform/ui/SilentAbort.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace kavex::language;

namespace {

// Creates a widget of type Widget with the given caption and parent, and sets the object name that
// the language file uses as its key. The parent owns the widget, so the tests never delete it.
template <typename Widget>
Widget* make(const QString& text, QWidget* parent, const char* name)
{
    auto* widget = new Widget(text, parent);
    widget->setObjectName(name);
    return widget;
}

// Collects the texts of the labels that are direct children of the bar, in the order findChildren
// returns them. The panel indices used in the tests count in that same order.
QStringList panelTexts(const QStatusBar& bar)
{
    QStringList texts;
    for (const QLabel* panel : bar.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        texts.append(panel->text());
    return texts;
}

// Sets up two named top-level windows and gives the component only the main window. The file the
// test expects still gains a [FormLang] section, so the component's pass reaches top-level windows
// beyond its owner.
class LanguageLngINISuppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mainForm_.setObjectName("MainForm");
        auto* central = new QWidget;
        mainForm_.setCentralWidget(central);
        label1_ = make<QLabel>("Printer", central, "Label1");
        next_ = make<QPushButton>("&Next >", central, "bbtnNext");
        bar_ = new QStatusBar;
        bar_->setObjectName("StatusBar1");
        mainForm_.setStatusBar(bar_);
        for (const char* text : {"one", "two", "three"})
            bar_->addWidget(new QLabel(text));
        formLang_.setObjectName("FormLang");
        ok_ = make<QPushButton>("OK", &formLang_, "btnOK");
        lng_ = new TLngINISupp(&mainForm_, state_, folder_.path());
        lng_->setObjectName("LngINISupp1");
    }

    QString path(const QString& name) const { return folder_.filePath(name); }

    // Writes the file and runs Open on it.
    void open(const QString& name, std::string_view content)
    {
        writeFile(path(name), content);
        openExisting(name);
    }

    void openExisting(const QString& name)
    {
        lng_->SetFileName(path(name));
        lng_->Open();
    }

    // Members are built in declaration order, so this application exists before mainForm_ and
    // formLang_ are built. A QWidget cannot be created without one.
    kavex::ui::Application& application_ = languageTestApplication();  // before any widget
    QTemporaryDir folder_;
    LngINISuppState state_;
    QMainWindow mainForm_;
    QDialog formLang_;
    QLabel* label1_ = nullptr;
    QPushButton* next_ = nullptr;
    QStatusBar* bar_ = nullptr;
    QPushButton* ok_ = nullptr;
    TLngINISupp* lng_ = nullptr;
};

// Keys the file lacks are appended after the existing keys of their section. Status bar panels are
// written as StatusBar1.Panels[i]. A window with no section gets a new one at the end.
TEST_F(LanguageLngINISuppTest, AddsTheMissingCaptionsAndKeepsTheKeysTheFileHas)
{
    open("a.deu", "[MainForm]\r\nLabel1=Drucker\r\n");
    EXPECT_EQ(label1_->text(), "Drucker");
    EXPECT_EQ(next_->text(), "&Next >");
    EXPECT_EQ(readFile(path("a.deu")),
              "[MainForm]\r\nLabel1=Drucker\r\nbbtnNext=&Next >\r\n"
              "StatusBar1.Panels[0]=one\r\nStatusBar1.Panels[1]=two\r\nStatusBar1.Panels[2]=three\r\n"
              "[FormLang]\r\nbtnOK=OK\r\n");
}

// Once the first Open has filled in the missing keys, a second Open finds nothing to add, so the
// file stays the same byte for byte.
TEST_F(LanguageLngINISuppTest, ASecondRunChangesNothing)
{
    open("a.deu", "[MainForm]\r\nLabel1=Drucker\r\nbbtnNext=&Weiter >\r\n");
    const std::string afterFirstRun = readFile(path("a.deu"));
    lng_->Open();
    EXPECT_EQ(readFile(path("a.deu")), afterFirstRun);
    EXPECT_EQ(label1_->text(), "Drucker");
    EXPECT_EQ(next_->text(), "&Weiter >");
}

// Switching files does not restore the design-time captions first. bbtnNext still shows the German
// text from a.deu, and that is the text written into a.fra as its missing key.
TEST_F(LanguageLngINISuppTest, ASecondFileThatLacksAKeyGetsTheTextOfTheFirstLanguage)
{
    open("a.deu", "[MainForm]\r\nLabel1=Drucker\r\nbbtnNext=&Weiter >\r\n");
    open("a.fra", "[MainForm]\r\nLabel1=Imprimante\r\n");
    EXPECT_EQ(label1_->text(), "Imprimante");
    EXPECT_EQ(next_->text(), "&Weiter >");
    EXPECT_NE(readFile(path("a.fra")).find("[MainForm]\r\nLabel1=Imprimante\r\nbbtnNext=&Weiter >\r\n"),
              std::string::npos);
}

// Open only reaches windows that exist when it runs. A window made later keeps its design caption
// until Open is called again.
TEST_F(LanguageLngINISuppTest, AWindowCreatedAfterOpenGetsItsTextsAtTheNextOpen)
{
    open("a.deu", "[FormTcpip]\r\nLabel1=IP-Adresse:\r\n");
    QDialog tcpip;
    tcpip.setObjectName("FormTcpip");
    QLabel* label = make<QLabel>("IP Address:", &tcpip, "Label1");
    EXPECT_EQ(label->text(), "IP Address:");
    lng_->Open();
    EXPECT_EQ(label->text(), "IP-Adresse:");
}

// Captions are applied only when the section name matches exactly. However, the missing keys are
// appended under [mainform] and no [MainForm] section is added, so the lookup used for writing
// ignores case.
TEST_F(LanguageLngINISuppTest, ASectionThatDiffersInCaseAppliesToNothingButHoldsTheKeys)
{
    open("a.deu", "[mainform]\r\nLabel1=Drucker\r\n");
    EXPECT_EQ(label1_->text(), "Printer");
    const std::string content = readFile(path("a.deu"));
    EXPECT_EQ(content.find("[MainForm]"), std::string::npos);
    EXPECT_TRUE(content.starts_with("[mainform]\r\nLabel1=Drucker\r\nbbtnNext=&Next >\r\n"));
}

TEST_F(LanguageLngINISuppTest, AnEmptyValueEmptiesTheCaption)
{
    open("a.deu", "[MainForm]\r\nLabel1=\r\n");
    EXPECT_EQ(label1_->text(), "");
}

// Ten more panels bring the total to 13, so only indices 0 to 12 are valid. A key changes a panel
// only when its index is a whole number in that range and the component name matches in case. In
// every other case nothing changes.
TEST_F(LanguageLngINISuppTest, StatusBarKeysSetTheirOwnPanelOrNothing)
{
    for (const char* text : {"4", "5", "6", "7", "8", "9", "10", "11", "12", "13"})
        bar_->addWidget(new QLabel(text));
    const struct {
        const char* key;
        qsizetype panel;  // -1: no panel changes
    } cases[] = {
        {"StatusBar1.Panels[2]", 2},
        {"StatusBar1.Panels[0]", 0},
        {"StatusBar1.Panels[12]", 12},
        {"StatusBar1.Panels[13]", -1},
        {"StatusBar1.Panels[x]", -1},
        {"StatusBar1.Panels[]", -1},
        {"StatusBar1.Panels[-1]", -1},
        {"StatusBar1.Panels[2", -1},
        {"statusbar1.Panels[2]", -1},
        {"StatusBar1", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const QStringList before = panelTexts(*bar_);
        // Read-only, so that the pass adds no keys of its own.
        writeFile(path("panels.deu"), "[MainForm]\r\n" + std::string(c.key) + "=neu\r\n");
        QFile::setPermissions(path("panels.deu"), QFile::ReadOwner);
        openExisting("panels.deu");
        QStringList expected = before;
        if (c.panel >= 0)
            expected[c.panel] = "neu";
        EXPECT_EQ(panelTexts(*bar_), expected);
        // Puts back the texts from before the case, so that each case starts from the same panels.
        for (qsizetype i = 0; i < expected.size(); ++i)
            bar_->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)[i]->setText(before[i]);
        // Removed so that writeFile in the next case does not meet a read-only file.
        QFile::remove(path("panels.deu"));
    }
}

TEST_F(LanguageLngINISuppTest, AReadOnlyFileIsAppliedButNeverWritten)
{
    // Only the first of two sections of a name counts: Label1 is never listed.
    const std::string content = "[MainForm]\r\nbbtnNext=&Weiter >\r\n[MainForm]\r\nLabel1=Drucker\r\n";
    writeFile(path("ro.deu"), content);
    QFile::setPermissions(path("ro.deu"), QFile::ReadOwner | QFile::ReadGroup);
    openExisting("ro.deu");
    EXPECT_EQ(next_->text(), "&Weiter >");
    EXPECT_EQ(label1_->text(), "Printer");
    EXPECT_EQ(readFile(path("ro.deu")), content);
    lng_->Save();
    EXPECT_EQ(readFile(path("ro.deu")), content);
}

// A missing file sets FNF but not FNP, and nothing is applied or created.
TEST_F(LanguageLngINISuppTest, AMissingFileChangesNothingAndIsNotCreated)
{
    openExisting("missing.deu");
    EXPECT_TRUE(state_.FNF);
    EXPECT_FALSE(state_.FNP);
    EXPECT_EQ(label1_->text(), "Printer");
    EXPECT_FALSE(QFile::exists(path("missing.deu")));
}

// No file name was ever set. Each of Open, Read and Save throws SilentAbort and sets FNP.
TEST_F(LanguageLngINISuppTest, AnEmptyFileNameEndsTheCallingHandlerSilently)
{
    const std::function<void()> calls[] = {[this] { lng_->Open(); }, [this] { lng_->Read(); },
                                           [this] { lng_->Save(); }};
    for (const auto& call : calls) {
        EXPECT_THROW(call(), kavex::ui::SilentAbort);
        EXPECT_TRUE(state_.FNP);
    }
    bool handlerRanOn = false;
    // The throw inside an event handler ends that handler, so handlerRanOn stays false. Yet
    // processEvents returns normally, because the test application's event handling absorbs
    // SilentAbort.
    QTimer::singleShot(0, &mainForm_, [&] {
        lng_->Open();
        handlerRanOn = true;
    });
    QCoreApplication::processEvents();
    EXPECT_FALSE(handlerRanOn);
    EXPECT_EQ(label1_->text(), "Printer");
}

// Save writes the current captions over the file's values; here Label1 goes back to Printer. It
// also sets VV. Close clears the file name but does not restore any caption.
TEST_F(LanguageLngINISuppTest, SaveWritesEveryCaptionOverTheFile)
{
    open("a.deu", "[MainForm]\r\nLabel1=Drucker\r\n");
    label1_->setText("Printer");
    lng_->Save();
    EXPECT_TRUE(state_.VV);
    EXPECT_TRUE(readFile(path("a.deu")).starts_with("[MainForm]\r\nLabel1=Printer\r\nbbtnNext=&Next >\r\n"));
    lng_->Close();
    EXPECT_TRUE(lng_->FileName().isEmpty());
    EXPECT_EQ(label1_->text(), "Printer");
}

// Line breaks become spaces both in the file and on the widget. "two\nlines\r\n[Evil]" becomes
// "two lines [Evil]", with "\r\n" turned into a single space, so no caption can start a new key or
// section.
TEST_F(LanguageLngINISuppTest, ACaptionWithLineBreaksIsWrittenOnOneLine)
{
    label1_->setText("two\nlines\r\n[Evil]");
    open("a.deu", "[MainForm]\r\n");
    EXPECT_TRUE(readFile(path("a.deu")).starts_with("[MainForm]\r\nLabel1=two lines [Evil]\r\n"));
    EXPECT_EQ(label1_->text(), "two lines [Evil]");
}

// Each fixture is applied to a freshly built window. Its file must then match the expected
// "-after" fixture byte for byte, so the keys that were added are encoded in the same code page as
// the rest of the file.
TEST_F(LanguageLngINISuppTest, ShowsJapaneseAndRussianFilesAndWritesInTheirCodePages)
{
    const struct {
        const char* fixture;
        const char* expected;
        std::function<void(QWidget&)> build;
        const char* componentName;
        const char16_t* shown;
    } cases[] = {
        {"Spoolkit.jpn", "Spoolkit-after.jpn",
         [](QWidget& w) {
             w.setObjectName("MainForm");
             make<QLabel>("Printer Sharing Server", &w, "Label1");
             make<QPushButton>("&Next >", &w, "bbtnNext");
             make<QLabel>(QString::fromUtf16(u"印刷の表示ソフト"), &w, "Label2");
         },
         "Label1", u"プリンタ共有サーバー"},
        {"Discovery.rus", "Discovery-after.rus",
         [](QWidget& w) {
             w.setObjectName("FormMain");
             make<QPushButton>("&Search", &w, "bbtnSearch");
             make<QPushButton>("&Exit", &w, "bbtnExit");
             make<QPushButton>(QString::fromUtf16(u"&Настроить"), &w, "bbtnConfig");
         },
         "bbtnSearch", u"&Поиск"},
    };
    mainForm_.setObjectName(QString());  // only the window built below
    formLang_.setObjectName(QString());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        QWidget window;
        c.build(window);
        ASSERT_TRUE(QFile::copy(fixture(c.fixture), path(c.fixture)));
        openExisting(c.fixture);
        EXPECT_EQ(window.findChild<QObject*>(c.componentName)->property("text").toString(),
                  QString::fromUtf16(c.shown));
        EXPECT_EQ(readFile(path(c.fixture)), readFile(fixture(c.expected)));
    }
}

// New sections follow the order in which the windows were created: VyroWizard comes before PrnForm
// even though it sorts after it. A label that shows a pixmap is not written to the file, and an
// Image1 key leaves both its picture and its empty text as they were.
TEST_F(LanguageLngINISuppTest, GrowsSectionsInTheOrderTheWindowsWereMadeAndLeavesPicturesAlone)
{
    mainForm_.setObjectName(QString());  // only the windows built below
    formLang_.setObjectName(QString());
    QWidget mainPage;
    mainPage.setObjectName("MainForm");
    make<QLabel>("Welcome", &mainPage, "Label1");
    // Made in this order, which is not the order of their names.
    for (const char* name : {"VyroWizard", "PrnForm"}) {
        auto* page = new QDialog(&mainPage);
        page->setObjectName(name);
        make<QLabel>(QString::fromLatin1(name) + " text", page, "Label1");
    }
    QLabel* image = make<QLabel>(QString(), mainPage.findChild<QDialog*>("VyroWizard"), "Image1");
    QPixmap picture(8, 8);
    picture.fill(Qt::red);
    image->setPixmap(picture);

    open("grown.deu", "");
    EXPECT_EQ(readFile(path("grown.deu")), "[MainForm]\r\nLabel1=Welcome\r\n"
                                           "[VyroWizard]\r\nLabel1=VyroWizard text\r\n"
                                           "[PrnForm]\r\nLabel1=PrnForm text\r\n");
    open("picture.deu", "[VyroWizard]\r\nImage1=Bild\r\n");
    EXPECT_FALSE(image->pixmap().isNull());
    EXPECT_EQ(image->text(), "");
}

// Only the *.lng files in the folder get menu items, so other.deu does not. Each item's name is
// the file name without .lng, with a P in front of it in the popup. Its caption is the Language
// value from the file's [Language] section, or "ERROR" when the file has none.
TEST_F(LanguageLngINISuppTest, BuildsTheLanguageMenusOnceAndOpensTheChosenFile)
{
    writeFile(path("deu.lng"), "[Language]\r\nLanguage=Deutsch\r\n[MainForm]\r\nLabel1=Drucker\r\n");
    writeFile(path("fr.old.lng"), "[Language]\r\nLanguage=Fran\xC3\xA7" "ais\r\n[MainForm]\r\nLabel1=Imprimante\r\n");
    writeFile(path("none.lng"), "[MainForm]\r\n");
    writeFile(path("other.deu"), "[MainForm]\r\n");
    QMenu popup;
    lng_->SetMenu(mainForm_.menuBar());
    lng_->SetPMenu(&popup);
    openExisting("other.deu");
    EXPECT_TRUE(state_.MC);
    EXPECT_TRUE(state_.PC);
    EXPECT_FALSE(state_.LngFiles.has_value());

    const struct {
        const char* name;
        QList<QAction*> topLevel;
        const char* menuName;
        QStringList itemNames;
    } menus[] = {
        {"main menu", mainForm_.menuBar()->actions(), "LngItem", {"deu", "fr.old", "none"}},
        {"popup menu", popup.actions(), "PLngItem", {"Pdeu", "Pfr.old", "Pnone"}},
    };
    for (const auto& menu : menus) {
        SCOPED_TRACE(menu.name);
        ASSERT_EQ(menu.topLevel.size(), 1);
        QMenu* languages = menu.topLevel.front()->menu();
        ASSERT_NE(languages, nullptr);
        EXPECT_EQ(languages->objectName(), menu.menuName);
        EXPECT_EQ(languages->title(), "Language");
        QStringList names;
        QStringList captions;
        for (const QAction* item : languages->actions()) {
            names.append(item->objectName());
            captions.append(item->text());
        }
        EXPECT_EQ(names, menu.itemNames);
        EXPECT_EQ(captions, (QStringList{"Deutsch", QString::fromUtf16(u"Français"), "ERROR"}));
    }
    // The items are in the order deu, fr.old, none, so at(1) picks fr.old.lng. Triggering an item
    // makes its file current and opens it.
    mainForm_.menuBar()->actions().front()->menu()->actions().at(1)->trigger();
    EXPECT_EQ(lng_->FileName(), path("fr.old.lng"));
    EXPECT_EQ(label1_->text(), "Imprimante");
    // The generated menus are the component's, not captions of the window.
    const std::string written = readFile(path("fr.old.lng"));
    EXPECT_EQ(written.find("LngItem"), std::string::npos);
    EXPECT_EQ(written.find("Deutsch"), std::string::npos);
    popup.actions().front()->menu()->actions().at(0)->trigger();
    EXPECT_EQ(lng_->FileName(), path("deu.lng"));
    EXPECT_EQ(label1_->text(), "Drucker");
    // After two more Opens there is still one top-level action in each menu, so the language menus
    // are built only once.
    EXPECT_EQ(mainForm_.menuBar()->actions().size(), 1);
    EXPECT_EQ(popup.actions().size(), 1);
}

}  // namespace
