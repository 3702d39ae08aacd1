#pragma once
// The state that every TLngINISupp of a program shares.

#include "common/language/FileCheck.h"

#include <QStringList>

#include <optional>

namespace kavex::language {

struct LngINISuppState : FileCheck {
    bool VV = false;   // write every caption, not only the missing ones
    bool MC = false;   // the language menu of the main menu is built
    bool PC = false;   // the language menu of the popup menu is built
    std::optional<QStringList> LngFiles;  // the language files found, while a menu is built

    // The program's one instance. Tests give each component a state of their own.
    static LngINISuppState& program()
    {
        static LngINISuppState state;
        return state;
    }
};

}  // namespace kavex::language
