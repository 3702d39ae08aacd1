/*
 * Checks FakeUi, the backend for unit tests. It records each message box and modal dialog and
 * answers them from queued values, falling back to each box's default answer. The file also checks
 * that HourglassCursor keeps show and restore paired when its scope is left by an exception.
 */
#include "platform/ui/FakeUi.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/MessageBoxTypes.h"

#include "UiTestApplication.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <stdexcept>

namespace kavex::ui {
namespace {

TEST(FakeUi, RecordsEachBoxAndGivesTheQueuedAnswers) {
    FakeUi ui;
    ui.queueAnswer(IDNO);
    ui.queueAnswer(IDRETRY);  // not offered by the second box

    EXPECT_EQ(ui.messageBox(nullptr, "Close Spoolkit?", "Information", MB_YESNO | MB_ICONQUESTION), IDNO);
    // The queued IDRETRY is not among this box's answers, so the box takes its default, OK, and
    // records the refused word "retry".
    EXPECT_EQ(ui.messageBox(nullptr, "Bind failed with: 98\n", "", MB_OK), IDOK);
    // The queue is empty here, so the default answers: the second button, Cancel.
    EXPECT_EQ(ui.messageBox(nullptr, "Again?", "Warning", MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONWARNING), IDCANCEL);

    ASSERT_EQ(ui.boxes().size(), 3u);
    const MessageBoxRecord& first = ui.boxes()[0];
    EXPECT_EQ(first.text, "Close Spoolkit?");
    EXPECT_EQ(first.caption, "Information");
    EXPECT_EQ(first.icon, MessageIcon::Question);
    EXPECT_EQ(first.buttons, MessageButtons::YesNo);
    EXPECT_EQ(ui.boxes()[1].refusedScriptAnswer, "retry");
    EXPECT_EQ(ui.boxes()[2].icon, MessageIcon::Warning);
}

TEST(FakeUi, ModalDialogsAreRecordedAndAnswerQueuedResults) {
    uiTestApplication();
    FakeUi ui;
    QDialog page;
    page.setObjectName("VyroWizard");
    ui.queueModalResult(QDialog::Accepted);
    EXPECT_EQ(ui.showModal(page), QDialog::Accepted);
    // No result is queued for the second showing, so it counts as Rejected. Both showings are
    // recorded by the dialog's object name.
    EXPECT_EQ(ui.showModal(page), QDialog::Rejected);
    EXPECT_EQ(ui.modalDialogs(), (std::vector<QString>{"VyroWizard", "VyroWizard"}));
}

TEST(FakeUi, HourglassIsRestoredWhenItsScopeEndsByAnException) {
    FakeUi ui;
    try {
        HourglassCursor outer(ui);
        HourglassCursor inner(ui);
        EXPECT_EQ(ui.hourglassDepth(), 2);
        throw std::runtime_error("handler failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(ui.hourglassDepth(), 0);
    // hourglassShows counts every show, while the depth returns to 0 once both destructors have
    // run during unwinding.
    EXPECT_EQ(ui.hourglassShows(), 2);
}

}  // namespace
}  // namespace kavex::ui
