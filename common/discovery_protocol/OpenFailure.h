#pragma once

namespace kavex::protocol {

// The opening steps of the client, in the order they run.
enum class OpenStep { Startup, Socket, Broadcast, Bind };

// The step that failed and the number the programs put into their message:
// the start call's result for Startup, the errno value for the others.
struct OpenFailure {
    OpenStep step;
    int error;
    bool operator==(const OpenFailure&) const = default;
};

}  // namespace kavex::protocol
