#include "platform/ui/HourglassCursor.h"
#include "platform/ui/MessageBoxTypes.h"
#include "platform/ui/QtUi.h"

#include "UiTestApplication.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace kavex::ui {
namespace {

MessageBoxRequest request(unsigned style, const QString& text = "text", const QString& caption = "caption") {
    return *MessageBoxRequest::fromStyle(nullptr, text, caption, style);
}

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
    const auto box = QtUi::createMessageBox(request(MB_OK | MB_ICONERROR, name, "<i>Error</i>"));

    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), name);
    EXPECT_EQ(box->windowTitle(), "<i>Error</i>");
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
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
        ASSERT_EQ(box->buttons().size(), wanted.answers().size());
        for (const int answer : wanted.answers())
            EXPECT_NE(buttonFor(*box, answer), nullptr) << answerName(answer).toStdString();
        EXPECT_EQ(box->defaultButton(), buttonFor(*box, c.defaultAnswer));
        if (c.escapeAnswer != 0) {
            EXPECT_EQ(box->escapeButton(), buttonFor(*box, c.escapeAnswer));
        }
    }
}

TEST(QtUi, ShownBoxAnswersWithTheButtonPressed) {
    uiTestApplication();
    const struct {
        const char* name;
        unsigned style;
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
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace kavex::ui
