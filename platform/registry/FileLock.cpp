#include "platform/registry/FileLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kavex::registry {

int FileLock::acquire(const std::filesystem::path& lockFile)
{
    // Reading is enough for flock. Never through a symbolic link, which in a
    // folder others can write would let them have the file created anywhere;
    // never blocking on a FIFO planted in its place.
    FileDescriptor file(
        ::open(lockFile.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (!file.valid())
        return errno;
    struct stat status;
    if (::fstat(file.get(), &status) != 0)
        return errno;
    // Another user's file could be held locked by its owner for ever.
    if (!S_ISREG(status.st_mode) || status.st_uid != ::geteuid())
        return EACCES;
    while (::flock(file.get(), LOCK_EX) != 0) {
        if (errno != EINTR)
            return errno;
    }
    m_file = std::move(file);
    return 0;
}

}  // namespace kavex::registry
