#pragma once
// Profile files on disk. A file is read whole on every call, so a change that
// another program made shows at once. It is replaced by writing a new file
// beside it and renaming that over it, so a failed or interrupted write leaves
// the old file whole.

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace kavex::language {

// The file's bytes; nullopt when it is missing, not a regular file or cannot
// be read.
std::optional<std::string> readProfileBytes(const QString& path);

// Whether storeProfileBytes may create or replace the file: it has a name, its
// folder exists and is not read-only, and no read-only file or folder stands
// in its place. Read-only means no write permission bit (platform/files
// FileAttributes.h), whoever asks. A file in a read-only folder cannot be
// replaced without the risk of leaving half of it, so it counts as read-only.
bool isReplaceable(const QString& path);

// Creates or replaces the file. Fails, and changes nothing, when the file is
// not replaceable or the system refuses the write.
bool storeProfileBytes(const QString& path, std::string_view bytes);

}  // namespace kavex::language
