/*
 * Checks the Qt desktop backend. It covers how createMessageBox builds a QMessageBox from a
 * request: plain text, buttons tagged with their answers, the default and escape buttons, no
 * button pictures, spoken picture names, and pictures drawn for the screen's scale. It also covers
 * where a shown box opens and what messageBox returns. A box shown by messageBox is reached from a
 * zero-time timer, which runs inside the box's own modal loop and finds the box as the active
 * modal widget.
 */
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/MessageBoxTypes.h"
#include "platform/ui/QtUi.h"

#include "UiTestApplication.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace kavex::ui {
namespace {

// Dereferences without a check, so only styles with a known button set may be passed.
MessageBoxRequest request(unsigned style, const QString& text = "text", const QString& caption = "caption") {
    return *MessageBoxRequest::fromStyle(nullptr, text, caption, style);
}

// Finds a button by the ID* answer in its "kavexAnswer" property, not by text or role; returns
// null when no button carries it.
QAbstractButton* buttonFor(QMessageBox& box, int answer) {
    for (QAbstractButton* button : box.buttons()) {
        if (button->property("kavexAnswer").toInt() == answer)
            return button;
    }
    return nullptr;
}

// Device names can hold markup; it must reach the user as the characters it is.
TEST(QtUi, BoxShowsMarkupAsPlainText) {
    uiTestApplication();
    const QString name = "<b>Router</b> &amp; <a href=\"http://x\">link</a>";
    // Both the text and the caption hold markup. The label is found by the object name Qt gives it
    // inside a QMessageBox.
    const auto box = QtUi::createMessageBox(request(MB_OK | MB_ICONERROR, name, "<i>Error</i>"));

    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), name);
    EXPECT_EQ(box->windowTitle(), "<i>Error</i>");
}

TEST(QtUi, BoxHasTheButtonsDefaultAndEscapeOfTheStyle) {
    uiTestApplication();
    const struct {
        const char* name;
        unsigned style;
        int defaultAnswer;
        int escapeAnswer;  // 0: none chosen here
    } cases[] = {
        {"OK only", MB_OK, IDOK, IDOK},
        {"Yes/No, No as default", MB_YESNO | MB_DEFBUTTON2, IDNO, 0},
        {"Yes/No/Cancel", MB_YESNOCANCEL, IDYES, IDCANCEL},
        {"Cancel/Try Again/Continue", MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, IDCONTINUE, IDCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MessageBoxRequest wanted = request(c.style);
        const auto box = QtUi::createMessageBox(wanted);
        // Comparing the count as well rules out extra buttons beyond the requested ones.
        ASSERT_EQ(box->buttons().size(), wanted.answers().size());
        for (const int answer : wanted.answers())
            EXPECT_NE(buttonFor(*box, answer), nullptr) << answerName(answer).toStdString();
        EXPECT_EQ(box->defaultButton(), buttonFor(*box, c.defaultAnswer));
        if (c.escapeAnswer != 0) {
            EXPECT_EQ(box->escapeButton(), buttonFor(*box, c.escapeAnswer));
        }
    }
}

// The style of a desktop that gives dialog buttons pictures.
class PicturedButtonsStyle : public QProxyStyle {
public:
    // Built on Fusion so the test does not depend on the platform's own style; only the hint that
    // asks for button pictures is changed.
    PicturedButtonsStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

TEST(QtUi, BoxButtonsCarryOnlyTheirCaptions) {
    uiTestApplication();
    const QString styleBefore = QApplication::style()->name();
    // The application takes the given style. The earlier style is put back by name afterwards so
    // later tests run under it.
    QApplication::setStyle(new PicturedButtonsStyle);
    const auto box = QtUi::createMessageBox(request(MB_YESNOCANCEL | MB_ICONQUESTION));
    for (const QAbstractButton* button : box->buttons()) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_TRUE(button->icon().isNull());
    }
    QApplication::setStyle(styleBefore);
}

TEST(QtUi, ScreenReadersHearWhatTheBoxsPictureMeans) {
    uiTestApplication();
    const struct {
        const char* name;
        unsigned style;
        const char* spoken;  // nullptr: the box shows no picture
    } cases[] = {
        {"warning", MB_OK | MB_ICONWARNING, "Warning"},
        {"question", MB_YESNO | MB_ICONQUESTION, "Question"},
        {"error", MB_OK | MB_ICONERROR, "Error"},
        {"information", MB_OK | MB_ICONINFORMATION, "Information"},
        {"no picture", MB_OK, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto box = QtUi::createMessageBox(request(c.style));
        // The box is shown, so each child's invisible state reflects what is actually on screen.
        box->show();
        QStringList pictures;
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(box.get());
        EXPECT_EQ(shown->role(), QAccessible::AlertMessage);
        EXPECT_EQ(shown->text(QAccessible::Name), "caption");
        for (int i = 0; i < shown->childCount(); ++i) {
            QAccessibleInterface* child = shown->child(i);
            EXPECT_FALSE(child->state().invisible) << "a hidden part is exposed";
            // The picture label is found by Qt's object name for it. Its accessible name must say
            // what the picture means, and it must be absent when the box has no picture.
            if (child->object()->objectName() == "qt_msgboxex_icon_label")
                pictures << child->text(QAccessible::Name);
        }
        EXPECT_EQ(pictures, c.spoken ? QStringList{c.spoken} : QStringList());
        box->hide();
    }
}

// Also run on a screen scaled by 2 (see CMakeLists.txt).
TEST(QtUi, BoxPictureIsDrawnForTheScreensScale) {
    uiTestApplication();
    const struct {
        unsigned style;
        const char* picture;
    } cases[] = {
        {MB_ICONINFORMATION, "message-information"},
        {MB_ICONWARNING, "message-warning"},
        {MB_ICONERROR, "message-error"},
        {MB_ICONQUESTION, "message-question"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        const auto box = QtUi::createMessageBox(request(MB_OK | c.style));
        const auto* label = box->findChild<QLabel*>("qt_msgboxex_icon_label");
        ASSERT_NE(label, nullptr);
        const QImage shown = label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // 32 is the picture's edge in device-independent pixels. At scale 1 the 32-pixel drawing
        // is expected, at scale 2 the 64-pixel one, and qRound turns a scale of 1.5 into 48.
        const int pixels = qRound(32 * box->devicePixelRatio());
        const QImage drawn = QImage(QStringLiteral(":/ui/pictures/%1/%2.png").arg(c.picture).arg(pixels))
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(drawn.isNull()) << "no drawing for " << pixels << " pixels";
        EXPECT_EQ(shown.size(), drawn.size());
        // Both images are converted to one format and compared pixel by pixel, so a larger drawing
        // scaled down would fail even at the right size.
        EXPECT_TRUE(shown == drawn) << "the picture is not the drawing for this scale";
    }
}

// Where a shown box's frame has its centre, in screen coordinates.
QPoint centreOfShownBox(QWidget* owner) {
    // The timer runs inside messageBox's modal loop. If no modal box appears, centre stays (0, 0)
    // and the caller's distance check fails.
    QPoint centre;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box)
            return;
        centre = box->frameGeometry().center();
        // Closing an OK box answers OK, which lets messageBox return.
        box->close();
    });
    QtUi ui;
    ui.messageBox(owner, "Please close the Spoolkit utility before running the Findwell utility.", "Information",
                  MB_OK | MB_ICONQUESTION);
    return centre;
}

TEST(QtUi, BoxOpensOverAShownOwnerAndElseInTheMiddleOfTheScreen) {
    uiTestApplication();
    // This is the expected centre whenever there is no shown owner to open over.
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    QWidget shownOwner;
    shownOwner.setGeometry(420, 330, 360, 240);
    shownOwner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shownOwner));
    QWidget ownerNotYetShown;  // a main window asking its start-up questions
    ownerNotYetShown.resize(560, 250);
    const struct {
        const char* name;
        QWidget* owner;
        QPoint centre;
    } cases[] = {
        {"over the shown owner", &shownOwner, shownOwner.frameGeometry().center()},
        {"owner not shown yet", &ownerNotYetShown, screenCentre},
        {"no owner", nullptr, screenCentre},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint centre = centreOfShownBox(c.owner);
        // Qt allows for a window frame it cannot know before the box is shown.
        EXPECT_LE((centre - c.centre).manhattanLength(), 60) << centre.x() << "," << centre.y();
    }
}

TEST(QtUi, ShownBoxAnswersWithTheButtonPressed) {
    uiTestApplication();
    const struct {
        const char* name;
        unsigned style;
        // Runs inside the box's modal loop and acts on the box as a user would.
        std::function<void(QMessageBox&)> user;
        int answer;
    } cases[] = {
        {"No clicked", MB_YESNO, [](QMessageBox& box) { buttonFor(box, IDNO)->click(); }, IDNO},
        {"Enter takes the default", MB_OKCANCEL | MB_DEFBUTTON2,
         [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, IDCANCEL},
        {"Escape cancels", MB_YESNOCANCEL, [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, IDCANCEL},
        {"closing an OK box is OK", MB_OK | MB_ICONINFORMATION, [](QMessageBox& box) { box.close(); }, IDOK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool boxSeen = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            boxSeen = box != nullptr;
            if (box)
                c.user(*box);
        });
        QtUi ui;
        EXPECT_EQ(ui.messageBox(nullptr, "Go on?", "Information", c.style), c.answer);
        // boxSeen fails the case if messageBox returned without ever showing a modal box.
        EXPECT_TRUE(boxSeen);
    }
}

TEST(QtUi, HourglassShowsTheWaitCursorUntilItsScopeEnds) {
    uiTestApplication();
    QtUi ui;
    try {
        HourglassCursor hourglass(ui);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        throw std::runtime_error("handler failed");
    } catch (const std::runtime_error&) {
    }
    // The HourglassCursor destructor runs during unwinding and removes the wait cursor, leaving no
    // override cursor.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace kavex::ui
