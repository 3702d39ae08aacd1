/*
 * Test Ui that records calls in counters and lists instead of showing anything; message boxes
 * follow the same AnswerScript queue rules as AnswerFileUi.
 */
#include "platform/ui/FakeUi.h"

#include <QDialog>

namespace kavex::ui {

int FakeUi::showMessageBox(const MessageBoxRequest& box) {
    boxes_.push_back(script_.answer(box));
    // A depth above zero means a showHourglass whose restoreCursor has not come yet, as inside a
    // HourglassCursor's scope.
    hourglassOverBoxes_.push_back(hourglassDepth_ > 0);
    return boxes_.back().answer;
}

void FakeUi::showHourglass() {
    ++hourglassDepth_;
    ++hourglassShows_;
}

void FakeUi::restoreCursor() {
    --hourglassDepth_;
}

void FakeUi::processPendingMessages() {
    ++processPendingCalls_;
}

int FakeUi::showModal(QDialog& dialog) {
    // After endProgram, dialogs are neither recorded nor given queued results.
    if (programEnded_)
        return QDialog::Rejected;
    modalDialogs_.push_back(dialog.objectName());
    if (modalResults_.empty())
        return QDialog::Rejected;
    const int result = modalResults_.front();
    modalResults_.pop_front();
    return result;
}

void FakeUi::endProgram(int /*exitCode*/) {
    programEnded_ = true;
}

}  // namespace kavex::ui
