#pragma once

namespace kavex::protocol {

// Owns the discovery socket's descriptor. The client and its receive thread
// share it, so the descriptor is closed (and its number free for reuse) only
// after both are done with it.
class SocketHandle {
public:
    explicit SocketHandle(int descriptor) : descriptor_(descriptor) {}
    ~SocketHandle();
    SocketHandle(const SocketHandle&) = delete;
    SocketHandle& operator=(const SocketHandle&) = delete;

    int descriptor() const { return descriptor_; }

    // Gives the descriptor up to a caller that closes it.
    int release();

private:
    int descriptor_;
};

}  // namespace kavex::protocol
