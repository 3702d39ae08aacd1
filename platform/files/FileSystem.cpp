/*
 * Binds a machine folder to the Windows file calls: every method maps each Windows path through
 * toLinuxPath and passes the mapped path on to the matching call, returning that call's result
 * unchanged.
 */
#include "platform/files/FileSystem.h"

#include "platform/files/FileAttributes.h"
#include "platform/files/FileCopy.h"
#include "platform/files/WindowsPath.h"

#include <utility>

namespace kavex::files {

FileSystem::FileSystem(std::filesystem::path machineFolder)
    : m_machineFolder(std::move(machineFolder))
{
}

std::filesystem::path FileSystem::toLinuxPath(std::string_view windowsPath) const
{
    return mapWindowsPath(windowsPath, m_machineFolder);
}

win32::DWORD FileSystem::getFileAttributes(std::string_view path) const
{
    return fileAttributes(toLinuxPath(path));
}

win32::LONG FileSystem::copyFile(std::string_view source, std::string_view target, bool failIfExists) const
{
    // Source and target are mapped separately, so they may lie on different drives.
    return files::copyFile(toLinuxPath(source), toLinuxPath(target), failIfExists);
}

win32::LONG FileSystem::loadLibrary(std::string_view path, Library& library) const
{
    return library.load(toLinuxPath(path));
}

}  // namespace kavex::files
