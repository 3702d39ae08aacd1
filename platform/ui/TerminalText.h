#pragma once
// Text from devices, files or messages made safe to write to a terminal:
// control characters (escape sequences would drive the terminal) and the
// Unicode controls that reorder the rest of a line each become U+FFFD.

#include <QString>

namespace kavex::ui {

QString terminalText(const QString& text);

// The columns the text takes on a terminal: two for wide characters (CJK),
// none for combining marks. Meant for terminalText's results.
int terminalWidth(const QString& text);

}  // namespace kavex::ui
