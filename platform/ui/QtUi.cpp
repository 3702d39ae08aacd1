#include "platform/ui/QtUi.h"

#include "platform/ui/MessageBoxTypes.h"
#include "platform/ui/ResourceIcon.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace kavex::ui {
namespace {

constexpr const char* kAnswerProperty = "kavexAnswer";
// The place of a message box's picture, as on the system the boxes were designed for.
constexpr QSize kPictureSize(32, 32);

// Our own drawings: the style's are drawn at 32 pixels only and blur on a
// screen scaled by 2.
QIcon pictureOf(MessageIcon icon) {
    const char* folder = nullptr;
    switch (icon) {
    case MessageIcon::None: return {};
    case MessageIcon::Information: folder = "message-information"; break;
    case MessageIcon::Warning: folder = "message-warning"; break;
    case MessageIcon::Error: folder = "message-error"; break;
    case MessageIcon::Question: folder = "message-question"; break;
    }
    return iconFromFolder(QStringLiteral(":/ui/pictures/") + QLatin1String(folder));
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
    // The style's generic pictures (a tick, a cross) say nothing the caption
    // does not, and the designed boxes have none.
    button->setIcon(QIcon());
    return button;
}

// What a screen reader says for the box's picture.
QString spokenIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::None: return {};
    case MessageIcon::Information: return QApplication::translate("QtUi", "Information");
    case MessageIcon::Warning: return QApplication::translate("QtUi", "Warning");
    case MessageIcon::Error: return QApplication::translate("QtUi", "Error");
    case MessageIcon::Question: return QApplication::translate("QtUi", "Question");
    }
    return {};
}

// A box sits over its owner when the owner is on the screen. An owner not yet
// shown (a start-up question) has no place of its own: Qt would put the box
// at the top-left corner of the screen, so it opens in the middle instead.
QWidget* placeOver(QWidget* owner) {
    return owner && owner->window()->isVisible() ? owner : nullptr;
}

}  // namespace

std::unique_ptr<QMessageBox> QtUi::createMessageBox(const MessageBoxRequest& request) {
    auto box = std::make_unique<QMessageBox>(placeOver(request.owner));
    box->setWindowTitle(request.caption);
    box->setTextFormat(Qt::PlainText);
    box->setText(request.text);
    if (request.icon != MessageIcon::None)
        box->setIconPixmap(pictureOf(request.icon).pixmap(kPictureSize, box->devicePixelRatio()));
    if (auto* picture = box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
        picture->setAccessibleName(spokenIcon(request.icon));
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
