/*
 * Turns stat results into Windows attribute bits, following links: a writable regular file gives
 * 0x80, while .profile with mode 0444 gives 0x03.
 */
#include "platform/files/FileAttributes.h"

#include <sys/stat.h>

namespace kavex::files {

win32::DWORD fileAttributes(const std::filesystem::path& file)
{
    struct stat status {};
    if (file.empty() || ::stat(file.c_str(), &status) != 0)
        return INVALID_FILE_ATTRIBUTES;

    win32::DWORD attributes = 0;
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        attributes |= FILE_ATTRIBUTE_READONLY;
    if (S_ISDIR(status.st_mode))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    const std::string name = file.filename().string();
    // Size above 1 keeps . from being hidden; .. is excluded by name.
    if (name.size() > 1 && name[0] == '.' && name != "..")
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    return attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
}

}  // namespace kavex::files
