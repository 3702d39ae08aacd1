/*
 * Stands in for the desktop when the program runs in a terminal: each message box becomes one line
 * on the messages stream and is answered at once without asking, and modal dialogs are never
 * shown.
 */
#include "platform/ui/TerminalUi.h"

#include "platform/ui/MessageBoxTypes.h"
#include "platform/ui/TerminalText.h"

#include <QCoreApplication>
#include <QDialog>

namespace kavex::ui {

TerminalUi::TerminalUi(std::ostream& messages, QString program) : messages_(messages), program_(std::move(program)) {}

int TerminalUi::showMessageBox(const MessageBoxRequest& box)
{
    // One line a box: its own line breaks become blanks.
    QString text = box.text.trimmed();
    text.replace(u'\n', u' ');
    QString line = program_ + QStringLiteral(": ") + terminalText(text);
    int answer = box.closeAnswer();
    // A declining answer comes first, No before Cancel, else the close answer: YesNoCancel answers
    // no, OkCancel answers cancel, and AbortRetryIgnore answers its default.
    for (const int declining : {IDNO, IDCANCEL}) {
        if (box.offers(declining)) {
            answer = declining;
            break;
        }
    }
    // A box with only one button prints no answer.
    if (box.answers().size() > 1)
        line += QStringLiteral(" [") + answerName(answer) + u']';
    messages_ << line.toStdString() << '\n' << std::flush;
    return answer;
}

void TerminalUi::processPendingMessages()
{
    QCoreApplication::processEvents();
}

int TerminalUi::showModal(QDialog&)
{
    return QDialog::Rejected;
}

void TerminalUi::endProgram(int exitCode)
{
    QCoreApplication::exit(exitCode);
}

}  // namespace kavex::ui
