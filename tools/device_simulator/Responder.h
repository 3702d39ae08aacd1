#pragma once
// Answers each query on the discovery port for every simulated device, from
// the device's own address and port 9999 to the sender's address and port
// 9999, in the order the devices were given.

#include "tools/device_simulator/SimulatedDevice.h"

#include <netinet/in.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <vector>

namespace kavex::simulator {

class Responder {
public:
    // log may be null; else each received datagram is written to it as a line
    // "query|other from=ADDRESS:PORT to=DESTINATION size=BYTES". The answers to
    // one query leave paceMicroseconds apart, as a wire of limited speed spaces
    // them; 0 sends them in one burst.
    Responder(std::vector<SimulatedDevice> devices, std::FILE* log, long paceMicroseconds = 0);
    ~Responder();
    Responder(const Responder&) = delete;
    Responder& operator=(const Responder&) = delete;

    // Binds 0.0.0.0 at the discovery port. Throws std::runtime_error.
    void listen();

    // Answers until deadline (CLOCK_MONOTONIC; null: none) or until a signal
    // unblocked by waitMask sets stop.
    void run(const timespec* deadline, const sigset_t& waitMask, const volatile std::sig_atomic_t& stop);

private:
    void handleDatagram();
    void answer(const sockaddr_in& querier);

    std::vector<SimulatedDevice> devices_;
    std::vector<std::vector<std::uint8_t>> answers_;
    std::FILE* log_;
    long paceMicroseconds_;
    int socket_ = -1;
};

}  // namespace kavex::simulator
