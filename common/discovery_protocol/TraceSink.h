#pragma once
// Where the wizard's receiver reports each step of handling a datagram. The
// programs pass a sink that discards the lines; tests may record them.

#include <string_view>

namespace kavex::protocol {

class TraceSink {
public:
    virtual ~TraceSink() = default;
    // One formatted line, with its trailing line break.
    virtual void trace(std::string_view line) = 0;
};

class DiscardingTraceSink final : public TraceSink {
public:
    void trace(std::string_view) override {}
};

}  // namespace kavex::protocol
