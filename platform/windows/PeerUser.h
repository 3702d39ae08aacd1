#pragma once

#include <QtGlobal>

namespace kavex::windows {

// Whether the process at the other end of a connected local socket runs as
// this process's effective user. Abstract sockets carry no permissions, so
// both ends check: a window serves only its own user, and a program trusts
// only its own user's windows (another user may listen under any name).
bool peerIsSameUser(qintptr socketDescriptor);

}  // namespace kavex::windows
