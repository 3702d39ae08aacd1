#pragma once
// The state that every TMsgINISupp of a program shares.

namespace kavex::language {

struct MsgINISuppState {
    bool FNP = false;     // the last file checked had no name
    bool FNF = false;     // a file checked could not be read
    bool Opened = false;  // Open succeeded and Close has not run since

    // The program's one instance. Tests give each component a state of their own.
    static MsgINISuppState& program()
    {
        static MsgINISuppState state;
        return state;
    }
};

}  // namespace kavex::language
