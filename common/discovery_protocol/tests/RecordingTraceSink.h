/*
 * Collects trace lines under a mutex, so a test thread can read, count or clear them while the
 * receive thread keeps adding more.
 */
#pragma once

#include "common/discovery_protocol/TraceSink.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace kavex::protocol::testing {

// Keeps every trace line; safe to read while the receive thread writes.
class RecordingTraceSink final : public TraceSink {
public:
    void trace(std::string_view line) override
    {
        const std::lock_guard guard(lock_);
        lines_.emplace_back(line);
    }

    std::vector<std::string> lines() const
    {
        const std::lock_guard guard(lock_);
        // Returns a copy, so the caller can iterate without holding the lock.
        return lines_;
    }

    void clear()
    {
        const std::lock_guard guard(lock_);
        lines_.clear();
    }

    long countStartingWith(std::string_view prefix) const
    {
        const std::lock_guard guard(lock_);
        // Used with waitUntil to poll until enough lines of one kind have arrived.
        return std::count_if(lines_.begin(), lines_.end(),
                             [&](const std::string& line) { return line.starts_with(prefix); });
    }

private:
    // Mutable so the const readers can lock it.
    mutable std::mutex lock_;
    std::vector<std::string> lines_;
};

}  // namespace kavex::protocol::testing
