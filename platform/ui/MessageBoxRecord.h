#pragma once

#include "platform/ui/MessageBoxRequest.h"

#include <QString>

namespace kavex::ui {

// A message box that was answered without being shown.
struct MessageBoxRecord {
    QString text;
    QString caption;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    int answer = 0;
    // The scripted answer when the box did not offer it (the default button
    // answered instead); empty otherwise.
    QString refusedScriptAnswer;

    // One line, without its line break: caption, icon, buttons, text and
    // answer, separated by tabs; backslash, tab, CR and LF inside the texts are
    // written as \\, \t, \r and \n. A refused script answer is appended as a
    // sixth field "refused <word>".
    QString logLine() const;
};

}  // namespace kavex::ui
