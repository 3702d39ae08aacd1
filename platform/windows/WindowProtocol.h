#pragma once
// The conversation on a window's socket: the sender writes one request line,
// the window answers "ok" once it has handled it. Requests are "ping" (are you
// there?) or a message name.

#include <QByteArray>

namespace kavex::windows::protocol {

inline constexpr char kPing[] = "ping";
inline constexpr char kHandled[] = "ok";
// Longer requests are no request of ours; the connection is dropped.
inline constexpr qint64 kMaxRequestLength = 32;

}  // namespace kavex::windows::protocol
