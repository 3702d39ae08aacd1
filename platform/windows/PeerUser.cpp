/*
 * Asks the kernel through SO_PEERCRED for the peer's uid and compares it with the effective uid; a
 * failed query counts as another user.
 */
#include "platform/windows/PeerUser.h"

#include <sys/socket.h>
#include <unistd.h>

namespace kavex::windows {

bool peerIsSameUser(qintptr socketDescriptor) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == geteuid();
}

}  // namespace kavex::windows
