#pragma once

#include <QString>

#include <optional>

namespace kavex::windows {

// The messages one program sends another's top-level window. The receiving
// program decides what each one does.
enum class WindowMessage {
    Restore,  // restore from minimised
    Activate, // bring to the foreground
    Close,    // close request (WM_CLOSE): typically close the window
    Destroy,  // destroy (WM_DESTROY): typically quit the application
};

// The words on the wire and in logs: "restore", "activate", "close", "destroy".
QString messageName(WindowMessage message);
std::optional<WindowMessage> messageFromName(QStringView name);

}  // namespace kavex::windows
