#pragma once
// Where the programs find their language files: the suite's settings and the
// two folders that are searched.

#include <QString>

namespace kavex::registry {
class Store;
}

namespace kavex::language {

struct SuiteSettings {
    QString appPath;   // the suite's installation folder, as stored
    QString language;  // the display name of the chosen language
};

// Both empty when the suite's key cannot be opened. Each value is read as
// Windows reads it into a 260-byte buffer.
SuiteSettings readSuiteSettings(registry::Store& registry);

// The file in the program's own folder, else in the AppPath folder (a
// Windows or Linux path; the current folder when empty); empty when in
// neither.
QString findLanguageFile(const QString& fileName, const QString& programFolder, const QString& appPath,
                         registry::Store& registry);

}  // namespace kavex::language
