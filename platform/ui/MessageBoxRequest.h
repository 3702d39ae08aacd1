#pragma once

#include <QList>
#include <QString>

#include <optional>

class QWidget;

namespace kavex::ui {

enum class MessageIcon { None, Information, Warning, Error, Question };

// The button sets of a Windows message box, in the order the box shows them.
enum class MessageButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel, CancelTryContinue };

// One message box as the caller asked for it. Text and caption are always
// shown as plain text: they may hold device or file names.
struct MessageBoxRequest {
    QWidget* owner = nullptr;  // nullptr: modal to the whole application
    QString text;
    QString caption;  // empty is allowed and stays empty
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    int defaultButton = 0;  // index into the buttons; one past the end means the first

    // Decodes a Windows style (MB_* flags). No value for a button set that
    // Windows does not know either.
    static std::optional<MessageBoxRequest> fromStyle(QWidget* owner, const QString& text, const QString& caption,
                                                      unsigned style);

    // The answers (IDOK, IDYES, ...) of the buttons, in order.
    QList<int> answers() const;
    // The answer of the default button.
    int defaultAnswer() const;
    // What closing the box without a button gives: Cancel where the box has
    // one, OK for an OK-only box, otherwise the default answer.
    int closeAnswer() const;
    bool offers(int answer) const;
};

// The words used in answer files and box logs: "ok", "cancel", "abort",
// "retry", "ignore", "yes", "no", "tryagain", "continue".
QString answerName(int answer);
std::optional<int> answerFromName(const QString& word);  // case and outer blanks ignored
// "none", "information", "warning", "error", "question".
QString iconName(MessageIcon icon);
// The answer names joined by '/': "yes/no/cancel".
QString buttonsName(MessageButtons buttons);

}  // namespace kavex::ui
