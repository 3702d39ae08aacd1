#pragma once
// The file check that both language components share, and the two flags it
// leaves in their program-wide state.

#include <QString>

namespace kavex::language {

struct FileCheck {
    bool FNP = false;  // the last file checked had no name
    bool FNF = false;  // a file checked could not be read

    // FNF, once set, stays set: it tells that some file failed.
    void CheckFile(const QString& fileName);
};

}  // namespace kavex::language
