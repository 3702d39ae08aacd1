/*
 * Translates MessageBox style bits into a MessageBoxRequest and maps answer ids to and from
 * lowercase names. The button set decides everything else: answers() lists the ids in button
 * order, defaultAnswer and closeAnswer pick from that list, and offers checks membership in it.
 */
#include "platform/ui/MessageBoxRequest.h"

#include "platform/ui/MessageBoxTypes.h"

#include <array>

namespace kavex::ui {
namespace {

struct NamedAnswer {
    int answer;
    const char* name;
};

// Both name lookups scan this table in order; ids missing from it are named by their number.
constexpr std::array<NamedAnswer, 9> kAnswerNames{{
    {IDOK, "ok"},
    {IDCANCEL, "cancel"},
    {IDABORT, "abort"},
    {IDRETRY, "retry"},
    {IDIGNORE, "ignore"},
    {IDYES, "yes"},
    {IDNO, "no"},
    {IDTRYAGAIN, "tryagain"},
    {IDCONTINUE, "continue"},
}};

}  // namespace

std::optional<MessageBoxRequest> MessageBoxRequest::fromStyle(QWidget* owner, const QString& text,
                                                              const QString& caption, unsigned style) {
    MessageBoxRequest box;
    box.owner = owner;
    box.text = text;
    box.caption = caption;
    // Only the type bits pick the buttons; the icon and default-button bits are read separately
    // below.
    switch (style & MB_TYPEMASK) {
    case MB_OK: box.buttons = MessageButtons::Ok; break;
    case MB_OKCANCEL: box.buttons = MessageButtons::OkCancel; break;
    case MB_ABORTRETRYIGNORE: box.buttons = MessageButtons::AbortRetryIgnore; break;
    case MB_YESNOCANCEL: box.buttons = MessageButtons::YesNoCancel; break;
    case MB_YESNO: box.buttons = MessageButtons::YesNo; break;
    case MB_RETRYCANCEL: box.buttons = MessageButtons::RetryCancel; break;
    case MB_CANCELTRYCONTINUE: box.buttons = MessageButtons::CancelTryContinue; break;
    // Any other type value makes no request, so the caller decides what to do with an unsupported
    // style.
    default: return std::nullopt;
    }
    switch (style & MB_ICONMASK) {
    case MB_ICONERROR: box.icon = MessageIcon::Error; break;
    case MB_ICONQUESTION: box.icon = MessageIcon::Question; break;
    case MB_ICONWARNING: box.icon = MessageIcon::Warning; break;
    case MB_ICONINFORMATION: box.icon = MessageIcon::Information; break;
    // Any icon bits other than these four give no icon.
    default: box.icon = MessageIcon::None; break;
    }
    // The default-button bits become a 0-based index into answers(), checked later by
    // defaultAnswer.
    box.defaultButton = static_cast<int>((style & MB_DEFMASK) >> 8);
    return box;
}

QList<int> MessageBoxRequest::answers() const {
    switch (buttons) {
    case MessageButtons::Ok: return {IDOK};
    case MessageButtons::OkCancel: return {IDOK, IDCANCEL};
    case MessageButtons::AbortRetryIgnore: return {IDABORT, IDRETRY, IDIGNORE};
    case MessageButtons::YesNoCancel: return {IDYES, IDNO, IDCANCEL};
    case MessageButtons::YesNo: return {IDYES, IDNO};
    case MessageButtons::RetryCancel: return {IDRETRY, IDCANCEL};
    case MessageButtons::CancelTryContinue: return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    }
    // Reached only for a value outside the listed enumerators.
    return {IDOK};
}

int MessageBoxRequest::defaultAnswer() const {
    const QList<int> all = answers();
    // An out-of-range index falls back to the first button; index 1 on YesNoCancel gives IDNO.
    return defaultButton >= 0 && defaultButton < all.size() ? all[defaultButton] : all.front();
}

// Cancel wins when offered; an Ok-only box gives IDOK; other sets without Cancel, such as YesNo or
// AbortRetryIgnore, give their default answer.
int MessageBoxRequest::closeAnswer() const {
    if (offers(IDCANCEL))
        return IDCANCEL;
    if (buttons == MessageButtons::Ok)
        return IDOK;
    return defaultAnswer();
}

bool MessageBoxRequest::offers(int answer) const {
    return answers().contains(answer);
}

QString answerName(int answer) {
    for (const NamedAnswer& named : kAnswerNames) {
        if (named.answer == answer)
            return QString::fromLatin1(named.name);
    }
    // Unknown ids are written as decimal numbers, so 42 becomes "42".
    return QString::number(answer);
}

std::optional<int> answerFromName(const QString& word) {
    // Matching trims the word and ignores case, so " YES " gives IDYES.
    const QString wanted = word.trimmed();
    for (const NamedAnswer& named : kAnswerNames) {
        if (wanted.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0)
            return named.answer;
    }
    return std::nullopt;
}

QString iconName(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::None: return QStringLiteral("none");
    case MessageIcon::Information: return QStringLiteral("information");
    case MessageIcon::Warning: return QStringLiteral("warning");
    case MessageIcon::Error: return QStringLiteral("error");
    case MessageIcon::Question: return QStringLiteral("question");
    }
    return QStringLiteral("none");
}

QString buttonsName(MessageButtons buttons) {
    // A temporary request reuses answers(), so YesNoCancel is named yes/no/cancel.
    MessageBoxRequest box;
    box.buttons = buttons;
    QStringList names;
    for (int answer : box.answers())
        names << answerName(answer);
    return names.join(QLatin1Char('/'));
}

}  // namespace kavex::ui
