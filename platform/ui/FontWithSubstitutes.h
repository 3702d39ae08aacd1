#pragma once
// Windows laid out for Windows fonts keep their designed family first, so a
// machine that has it uses it, followed by the installed families that come
// closest to it: the same widths keep the designed texts inside their labels.

#include <QFont>
#include <QString>

namespace kavex::ui {

// Size and weight are the caller's.
QFont fontWithSubstitutes(const QString& family);

}  // namespace kavex::ui
