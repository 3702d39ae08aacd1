/*
 * Closes the owned descriptor when destroyed, unless release has already handed it off and left
 * -1.
 */
#include "common/discovery_protocol/SocketHandle.h"

#include <unistd.h>

namespace kavex::protocol {

SocketHandle::~SocketHandle()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

int SocketHandle::release()
{
    const int descriptor = descriptor_;
    descriptor_ = -1;
    return descriptor;
}

}  // namespace kavex::protocol
