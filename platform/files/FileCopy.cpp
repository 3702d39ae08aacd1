/*
 * Copies a file by opening the source, checking the target cheaply, writing the contents into a
 * mkostemp file beside the target, giving it the source's mode and times, syncing and closing it,
 * and only then moving it over the target. FileDescriptor closes whatever is still open on every
 * return, and any failure after the temporary exists unlinks it. windowsError turns errno into
 * Windows numbers, its notFound argument telling whether a missing path at that step means the
 * file or its folder.
 */
#include "platform/files/FileCopy.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kavex::files {

namespace {

// A file with none of these bits counts as read-only for every user.
constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

// notFound: what a missing file or folder means at this step.
win32::LONG windowsError(int error, win32::LONG notFound)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        // ENOTDIR, a file used as a folder on the way, also counts as missing.
        return notFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return win32::ERROR_ACCESS_DENIED;
    case EEXIST:
        return win32::ERROR_FILE_EXISTS;
    case ENOSPC:
    case EDQUOT:
        return win32::ERROR_DISK_FULL;
    case ENOMEM:
        return win32::ERROR_NOT_ENOUGH_MEMORY;
    default:
        return win32::ERROR_GEN_FAILURE;
    }
}

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        // Negative means never opened or already closed by close(), so nothing is closed twice.
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // close() can report a failed write-back; the destructor could not.
    bool close() { return ::close(std::exchange(m_fd, -1)) == 0; }

private:
    int m_fd;
};

bool writeAll(int fd, const char* data, size_t size)
{
    // write may take only part; the loop advances past what was written and retries after a
    // signal.
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool copyContents(int from, int to)
{
    // Fixed 64 KiB chunks keep memory the same whatever the file size.
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A read of 0 is end of file, the only successful exit.
        if (got == 0)
            return true;
        if (!writeAll(to, buffer.data(), static_cast<size_t>(got)))
            return false;
    }
}

// Moves the finished copy into place; without replacing when failIfExists.
int moveIntoPlace(const std::string& temporary, const std::string& target, bool failIfExists)
{
    if (!failIfExists)
        return ::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno;
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL or ENOSYS mean the flag or call is unsupported; any other error, such as EEXIST, is
    // the answer.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without RENAME_NOREPLACE: a hard link fails just as atomically.
    if (::link(temporary.c_str(), target.c_str()) != 0)
        return errno;
    ::unlink(temporary.c_str());
    // The link already holds the copy, so a failed unlink of the temporary name does not fail it.
    return 0;
}

// The target's state before copying: a folder, a read-only file, or an
// existing file when none may be replaced, fail early and cheaply.
win32::LONG checkTarget(const std::filesystem::path& target, bool failIfExists)
{
    struct stat status {};
    // stat follows links, so a link to a folder counts as a folder.
    if (::stat(target.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode))
            return win32::ERROR_ACCESS_DENIED;
        if (failIfExists)
            return win32::ERROR_FILE_EXISTS;
        // A target without write bits is refused even though rename could replace it.
        if ((status.st_mode & kWriteBits) == 0)
            return win32::ERROR_ACCESS_DENIED;
        return win32::ERROR_SUCCESS;
    }
    if (errno != ENOENT)
        return windowsError(errno, win32::ERROR_PATH_NOT_FOUND);
    // A bare name such as out.txt is checked in the current folder.
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return win32::ERROR_PATH_NOT_FOUND;
    return win32::ERROR_SUCCESS;
}

}  // namespace

win32::LONG copyFile(const std::filesystem::path& source, const std::filesystem::path& target, bool failIfExists)
{
    if (source.empty())
        return win32::ERROR_FILE_NOT_FOUND;
    // A path ending in a separator, such as dir/, has no file name to copy to.
    if (target.empty() || !target.has_filename())
        return win32::ERROR_PATH_NOT_FOUND;

    FileDescriptor input(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (!input.valid())
        return windowsError(errno, win32::ERROR_FILE_NOT_FOUND);
    struct stat sourceStatus {};
    if (::fstat(input.get(), &sourceStatus) != 0)
        return windowsError(errno, win32::ERROR_FILE_NOT_FOUND);
    // Opening a folder read-only succeeds, so folders and other non-regular sources are caught
    // here.
    if (!S_ISREG(sourceStatus.st_mode))
        return win32::ERROR_ACCESS_DENIED;

    if (const win32::LONG refusal = checkTarget(target, failIfExists); refusal != win32::ERROR_SUCCESS)
        return refusal;

    // The temporary lies beside the target so the rename stays on one file system: a/b.txt gives
    // a/.b.txt.copy-XXXXXX, whose Xs mkostemp replaces in place.
    std::string temporary = (target.parent_path() / ("." + target.filename().string() + ".copy-XXXXXX")).string();
    FileDescriptor output(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!output.valid())
        return windowsError(errno, win32::ERROR_PATH_NOT_FOUND);

    const struct timespec times[2] = {sourceStatus.st_atim, sourceStatus.st_mtim};
    int error = 0;
    // Steps stop at the first failure, leaving its errno; 07777 keeps permission, setuid, setgid
    // and sticky bits, and fsync makes the data durable before the rename publishes it.
    if (!copyContents(input.get(), output.get()) || ::fchmod(output.get(), sourceStatus.st_mode & 07777) != 0
        || ::futimens(output.get(), times) != 0 || ::fsync(output.get()) != 0 || !output.close())
        error = errno;
    if (error == 0)
        error = moveIntoPlace(temporary, target.string(), failIfExists);
    if (error != 0) {
        ::unlink(temporary.c_str());
        return windowsError(error, win32::ERROR_PATH_NOT_FOUND);
    }
    return win32::ERROR_SUCCESS;
}

}  // namespace kavex::files
