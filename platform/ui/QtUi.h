#pragma once

#include "platform/ui/Ui.h"

#include <memory>

class QMessageBox;

namespace kavex::ui {

// The real desktop: QMessageBox, the application's override cursor,
// QCoreApplication::processEvents and QDialog::exec.
class QtUi : public Ui {
public:
    int showMessageBox(const MessageBoxRequest& box) override;
    void showHourglass() override;
    void restoreCursor() override;
    void processPendingMessages() override;
    int showModal(QDialog& dialog) override;
    void endProgram(int exitCode) override;

    // The box that showMessageBox runs, built but not shown.
    static std::unique_ptr<QMessageBox> createMessageBox(const MessageBoxRequest& box);
    // The answer of a box that exec() has closed.
    static int answerOf(const QMessageBox& shown, const MessageBoxRequest& box);

private:
    bool programEnded_ = false;
};

}  // namespace kavex::ui
