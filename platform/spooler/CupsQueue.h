#pragma once
// A CUPS queue as the spooler reads and changes it.

#include <optional>
#include <string>

namespace kavex::spooler {

struct CupsQueue
{
    std::string name;
    std::string deviceUri;
    std::string info;            // printer-info, the queue's description
    std::string location;        // printer-location
    std::string makeAndModel;    // printer-make-and-model, the queue's driver
    bool stopped = false;        // printer-state: holds its jobs
    bool acceptingJobs = true;   // printer-is-accepting-jobs

    bool operator==(const CupsQueue&) const = default;
};

// The attributes a change sends; those left empty stay as they are. The
// driver is never among them, so a queue keeps its driver.
struct CupsQueueChange
{
    std::optional<std::string> deviceUri;
    std::optional<std::string> info;
    std::optional<std::string> location;

    bool empty() const { return !deviceUri && !info && !location; }
};

}  // namespace kavex::spooler
