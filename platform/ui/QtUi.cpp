#include "platform/ui/QtUi.h"

#include "platform/ui/MessageBoxTypes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

namespace kavex::ui {
namespace {

constexpr const char* kAnswerProperty = "kavexAnswer";

QMessageBox::Icon qtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::None: return QMessageBox::NoIcon;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QAbstractButton* addAnswerButton(QMessageBox& box, int answer) {
    QAbstractButton* button = nullptr;
    switch (answer) {
    case IDOK: button = box.addButton(QMessageBox::Ok); break;
    case IDCANCEL: button = box.addButton(QMessageBox::Cancel); break;
    case IDABORT: button = box.addButton(QMessageBox::Abort); break;
    case IDRETRY: button = box.addButton(QMessageBox::Retry); break;
    case IDIGNORE: button = box.addButton(QMessageBox::Ignore); break;
    case IDYES: button = box.addButton(QMessageBox::Yes); break;
    case IDNO: button = box.addButton(QMessageBox::No); break;
    case IDTRYAGAIN: button = box.addButton(QApplication::translate("QtUi", "&Try Again"), QMessageBox::AcceptRole); break;
    case IDCONTINUE: button = box.addButton(QApplication::translate("QtUi", "&Continue"), QMessageBox::AcceptRole); break;
    default: return nullptr;
    }
    button->setProperty(kAnswerProperty, answer);
    return button;
}

}  // namespace

std::unique_ptr<QMessageBox> QtUi::createMessageBox(const MessageBoxRequest& request) {
    auto box = std::make_unique<QMessageBox>(request.owner);
    box->setWindowTitle(request.caption);
    box->setTextFormat(Qt::PlainText);
    box->setText(request.text);
    box->setIcon(qtIcon(request.icon));
    const QList<int> answers = request.answers();
    for (int answer : answers) {
        QAbstractButton* button = addAnswerButton(*box, answer);
        if (answer == request.defaultAnswer())
            box->setDefaultButton(qobject_cast<QPushButton*>(button));
        if (answer == IDCANCEL || answers.size() == 1)
            box->setEscapeButton(button);
    }
    return box;
}

int QtUi::answerOf(const QMessageBox& shown, const MessageBoxRequest& request) {
    const QAbstractButton* clicked = shown.clickedButton();
    return clicked ? clicked->property(kAnswerProperty).toInt() : request.closeAnswer();
}

int QtUi::showMessageBox(const MessageBoxRequest& request) {
    const std::unique_ptr<QMessageBox> box = createMessageBox(request);
    box->exec();
    return answerOf(*box, request);
}

void QtUi::showHourglass() {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void QtUi::restoreCursor() {
    QApplication::restoreOverrideCursor();
}

void QtUi::processPendingMessages() {
    QCoreApplication::processEvents();
}

int QtUi::showModal(QDialog& dialog) {
    if (programEnded_)
        return QDialog::Rejected;
    return dialog.exec();
}

void QtUi::endProgram(int exitCode) {
    programEnded_ = true;
    QCoreApplication::exit(exitCode);
}

}  // namespace kavex::ui
