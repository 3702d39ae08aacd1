#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace kavex::protocol::testing {

// The addresses of the records the receive thread handed over, in order.
class HandedOver {
public:
    template <class Record>
    void add(const Record& record)
    {
        const std::lock_guard guard(lock_);
        addresses_.emplace_back(record.vyroIP);
        changed_.notify_all();
    }

    // The addresses once there are at least count of them, or after a
    // generous time whatever there is.
    std::vector<std::string> waitFor(std::size_t count)
    {
        std::unique_lock guard(lock_);
        changed_.wait_for(guard, std::chrono::seconds(20), [&] { return addresses_.size() >= count; });
        return addresses_;
    }

    std::vector<std::string> addresses()
    {
        const std::lock_guard guard(lock_);
        return addresses_;
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<std::string> addresses_;
};

}  // namespace kavex::protocol::testing
