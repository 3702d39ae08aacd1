#pragma once
// Checks a language file of the source tree against the windows that exist
// now, for the tests of the files that ship with the programs: a copy of the
// file is applied as the programs apply it, so whatever that pass adds is a
// caption the file lacks. Entries read "Section/Key".

#include <QString>

#include <string>
#include <vector>

namespace kavex::language::testing {

struct LanguageFileReport {
    std::string codePage;               // what the file is read in
    std::vector<std::string> missing;  // captions of existing controls the file lacks
    // Keys no control answers to, and sections no window does ("Language"
    // and "Messages" are not windows' sections).
    std::vector<std::string> unknown;
    std::vector<std::string> badTexts;  // values that do not decode, or do not encode back to the same bytes
};

LanguageFileReport checkLanguageFile(const QString& path);

}  // namespace kavex::language::testing
