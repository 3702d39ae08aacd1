/*
 * Runs one worker thread that takes the queued addresses in order and calls the send function for
 * each one outside the lock.
 */
#include "discovery/QuerySender.h"

namespace kavex::discovery {

QuerySender::QuerySender(std::function<void(const std::string&)> send)
    : send_(std::move(send)), thread_([this] { run(); })
{
}

QuerySender::~QuerySender()
{
    {
        const std::lock_guard guard(lock_);
        ending_ = true;
    }
    queued_.notify_one();
    thread_.join();
}

void QuerySender::queue(std::string address)
{
    {
        const std::lock_guard guard(lock_);
        addresses_.push_back(std::move(address));
    }
    queued_.notify_one();
}

void QuerySender::run()
{
    std::unique_lock guard(lock_);
    for (;;) {
        queued_.wait(guard, [this] { return ending_ || !addresses_.empty(); });
        // The thread ends only when ending_ is set and the queue is empty, so the destructor's
        // join waits for every queued send.
        if (addresses_.empty())
            return;
        const std::string address = std::move(addresses_.front());
        addresses_.pop_front();
        // The lock is released during a send, so queue can add addresses while a query goes out.
        guard.unlock();
        send_(address);
        guard.lock();
    }
}

}  // namespace kavex::discovery
