#pragma once

#include "platform/ui/AnswerScript.h"
#include "platform/ui/MessageBoxRecord.h"
#include "platform/ui/Ui.h"

#include <QString>

#include <deque>
#include <vector>

namespace kavex::ui {

// For unit tests: shows nothing and blocks nowhere. Records every box and
// answers from the queue the test filled (the default button once it is
// empty); records modal dialogs by object name and returns the queued results
// (QDialog::Rejected once empty), and none after endProgram; counts hourglass
// and event-pump calls.
class FakeUi : public Ui {
public:
    void queueAnswer(int answer) { script_.append(answer); }
    void queueModalResult(int result) { modalResults_.push_back(result); }

    const std::vector<MessageBoxRecord>& boxes() const { return boxes_; }
    // For each box, whether the hourglass showed while it was up.
    const std::vector<bool>& hourglassOverBoxes() const { return hourglassOverBoxes_; }
    const std::vector<QString>& modalDialogs() const { return modalDialogs_; }
    int hourglassDepth() const { return hourglassDepth_; }
    int hourglassShows() const { return hourglassShows_; }
    int processPendingCalls() const { return processPendingCalls_; }
    bool programEnded() const { return programEnded_; }

    int showMessageBox(const MessageBoxRequest& box) override;
    void showHourglass() override;
    void restoreCursor() override;
    // Counts the call; runs no events, so a test decides when queued calls run.
    void processPendingMessages() override;
    int showModal(QDialog& dialog) override;
    // Records the end; runs no event loop.
    void endProgram(int exitCode) override;

private:
    AnswerScript script_;
    std::deque<int> modalResults_;
    std::vector<MessageBoxRecord> boxes_;
    std::vector<bool> hourglassOverBoxes_;
    std::vector<QString> modalDialogs_;
    int hourglassDepth_ = 0;
    int hourglassShows_ = 0;
    int processPendingCalls_ = 0;
    bool programEnded_ = false;
};

}  // namespace kavex::ui
