#pragma once
// The character set of a window's font. Qt's fonts have none, so the value
// the programs set for Japanese (128, Shift-JIS) and back (1, the default)
// is kept on the widget, where the language code and tests read it.

class QWidget;

namespace kavex::language {

inline constexpr int kDefaultCharset = 1;
inline constexpr int kShiftJisCharset = 128;

void setCharacterSet(QWidget& widget, int characterSet);
// kDefaultCharset until set.
int characterSet(const QWidget& widget);

}  // namespace kavex::language
