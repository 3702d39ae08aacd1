#include "platform/registry/FileLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>

namespace kavex::registry {

int FileLock::acquire(const std::filesystem::path& lockFile)
{
    // Reading is enough for flock, so a lock file another user created works too.
    FileDescriptor file(::open(lockFile.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0666));
    if (!file.valid())
        return errno;
    while (::flock(file.get(), LOCK_EX) != 0) {
        if (errno != EINTR)
            return errno;
    }
    m_file = std::move(file);
    return 0;
}

}  // namespace kavex::registry
