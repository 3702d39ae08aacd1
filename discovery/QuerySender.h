#pragma once
// Sends the discovery query on a thread of its own. Each query goes out five
// times with pauses between the copies; on the window's thread those pauses
// would hold back the rows of the devices that already answered.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace kavex::discovery {

class QuerySender {
public:
    // send runs on the sender's thread, one address at a time, in the order
    // they were queued.
    explicit QuerySender(std::function<void(const std::string& address)> send);
    // Sends what is queued, then ends the thread.
    ~QuerySender();
    QuerySender(const QuerySender&) = delete;
    QuerySender& operator=(const QuerySender&) = delete;

    void queue(std::string address);

private:
    void run();

    std::function<void(const std::string&)> send_;
    std::mutex lock_;
    std::condition_variable queued_;
    std::deque<std::string> addresses_;
    bool ending_ = false;
    std::thread thread_;
};

}  // namespace kavex::discovery
