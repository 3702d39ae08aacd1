#pragma once

#include "platform/registry/FileDescriptor.h"

#include <filesystem>

namespace kavex::registry {

// An exclusive advisory lock (flock) on a lock file, held until destruction.
// flock locks belong to the open file, so two stores in one process exclude
// each other just as two processes do; the kernel drops the lock of a process
// that dies, so a killed writer never blocks the others.
class FileLock
{
public:
    // Creates the lock file when missing and waits for the lock. Returns 0 or
    // the errno of the failure: ELOOP for a symbolic link, EACCES for anything
    // but a regular file of this user.
    int acquire(const std::filesystem::path& lockFile);

private:
    FileDescriptor m_file;
};

}  // namespace kavex::registry
