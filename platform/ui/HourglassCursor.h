#pragma once

#include "platform/ui/Ui.h"

namespace kavex::ui {

// Shows the hourglass for the life of the object, also when the scope is left
// by an exception.
class HourglassCursor {
public:
    explicit HourglassCursor(Ui& ui) : ui_(ui) { ui_.showHourglass(); }
    ~HourglassCursor() { ui_.restoreCursor(); }

    HourglassCursor(const HourglassCursor&) = delete;
    HourglassCursor& operator=(const HourglassCursor&) = delete;

private:
    Ui& ui_;
};

}  // namespace kavex::ui
