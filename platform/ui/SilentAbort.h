#pragma once

#include <exception>

namespace kavex::ui {

// Ends the current event handler without a message: nothing after the throwing
// call runs, and kavex::ui::Application swallows it where the event entered,
// so the program carries on with its next event. Throw it only from code that
// runs inside an event handler of an Application.
class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "operation aborted"; }
};

}  // namespace kavex::ui
