#pragma once
// The state that every TMsgINISupp of a program shares.

#include "common/language/FileCheck.h"

namespace kavex::language {

struct MsgINISuppState : FileCheck {
    bool Opened = false;  // Open succeeded and Close has not run since

    // The program's one instance. Tests give each component a state of their own.
    static MsgINISuppState& program()
    {
        static MsgINISuppState state;
        return state;
    }
};

}  // namespace kavex::language
