/*
 * Sets FNP for an empty name; otherwise clears it and sets FNF when the file cannot be read.
 */
#include "common/language/FileCheck.h"

#include "common/language/ProfileStorage.h"

namespace kavex::language {

void FileCheck::CheckFile(const QString& fileName)
{
    if (fileName.isEmpty()) {
        FNP = true;
        return;
    }
    FNP = false;
    if (!readProfileBytes(fileName))
        FNF = true;
}

}  // namespace kavex::language
