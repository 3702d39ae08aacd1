#include "platform/ui/TerminalText.h"

#include <QList>

#include <clocale>
#include <cwchar>

#include <locale.h>

namespace kavex::ui {

namespace {

bool reordersTheLine(char32_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F ||
           c == 0x061C;
}

}  // namespace

QString terminalText(const QString& text)
{
    QString safe;
    safe.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        if (QChar::category(c) == QChar::Other_Control || reordersTheLine(c))
            safe += QChar(QChar::ReplacementCharacter);
        else
            safe += QString::fromUcs4(&c, 1);
    }
    return safe;
}

int terminalWidth(const QString& text)
{
    // The text is written as UTF-8 whatever the user's locale, so it is
    // measured in a UTF-8 locale of this thread's own.
    static const locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    const locale_t previous = utf8 ? ::uselocale(utf8) : nullptr;
    int width = 0;
    for (const char32_t c : text.toUcs4()) {
        const int columns = ::wcwidth(static_cast<wchar_t>(c));
        width += columns < 0 ? 1 : columns;
    }
    if (previous)
        ::uselocale(previous);
    return width;
}

}  // namespace kavex::ui
