#pragma once

#include <QString>

namespace kavex::windows {

// A top-level window as other programs look for it: its window class and its
// exact title. Both are compared as they are, case included.
struct WindowKey {
    QString windowClass;
    QString title;

    friend bool operator==(const WindowKey&, const WindowKey&) = default;
};

}  // namespace kavex::windows
