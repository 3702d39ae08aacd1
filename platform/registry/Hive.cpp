#include "platform/registry/Hive.h"

#include "platform/registry/FileLock.h"
#include "platform/registry/RegFileParser.h"
#include "platform/registry/RegFileWriter.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

namespace kavex::registry {

namespace {

constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

std::string rootNameOf(RootKey root)
{
    return root == RootKey::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

std::filesystem::path withSuffix(const std::filesystem::path& file, const char* suffix)
{
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

bool sameRootName(std::string_view name, std::string_view rootName)
{
    return name.size() == rootName.size() && ::strncasecmp(name.data(), rootName.data(), name.size()) == 0;
}

bool permitsWriting(const std::filesystem::path& path, const struct stat& status)
{
    return (status.st_mode & kWriteBits) != 0 && ::access(path.c_str(), W_OK) == 0;
}

win32::LONG windowsError(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ELOOP:  // a lock file that is a symbolic link
        return win32::ERROR_ACCESS_DENIED;
    case ENOMEM:
        return win32::ERROR_NOT_ENOUGH_MEMORY;
    default:
        return win32::ERROR_REGISTRY_IO_FAILED;
    }
}

bool writeAll(int fd, const std::string& text)
{
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = ::write(fd, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

bool readAll(int fd, std::vector<std::uint8_t>& bytes)
{
    std::uint8_t buffer[65536];
    while (true) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        if (count == 0)
            return true;
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
}

}  // namespace

bool Hive::FileIdentity::operator==(const FileIdentity& other) const
{
    return device == other.device && inode == other.inode && size == other.size
        && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec
        && changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
}

Hive::FileIdentity Hive::identityOf(const struct stat& status)
{
    return {status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
}

Hive::Hive(const std::filesystem::path& folder, RootKey root)
    : m_folder(folder)
    , m_file(folder / (rootNameOf(root) + ".reg"))
    , m_rootName(rootNameOf(root))
    , m_rootKey(root)
    , m_root(std::make_unique<KeyNode>())
{
    addPredefinedKeys(*m_root);
}

void Hive::refresh()
{
    // Inside a batch the tree holds changes not yet saved, and no other
    // writer can change the file while the batch holds the lock.
    if (m_batchLock)
        return;
    struct stat status;
    if (::stat(m_file.c_str(), &status) != 0) {
        struct stat link;
        if (errno == ENOENT && ::lstat(m_file.c_str(), &link) == 0) {
            // Writing would replace the link with a file of its own.
            setUnreadable("it is a symbolic link to a file that does not exist");
        } else if (errno == ENOENT) {
            if (m_source != Source::MissingFile)
                reset(Source::MissingFile);
        } else {
            setUnreadable(std::strerror(errno));
        }
        return;
    }
    if (m_source == Source::File && identityOf(status) == m_identity)
        return;
    load();
}

void Hive::load()
{
    // Without blocking: opening a FIFO for reading would wait for a writer.
    FileDescriptor file(::open(m_file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status;
    if (!file.valid() || ::fstat(file.get(), &status) != 0) {
        setUnreadable(std::strerror(errno));
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        setUnreadable("it is not a regular file");
        return;
    }
    std::vector<std::uint8_t> bytes;
    if (!readAll(file.get(), bytes)) {
        setUnreadable(std::strerror(errno));
        return;
    }

    auto root = std::make_unique<KeyNode>();
    const RegFileParser parser([&](std::string_view rootName) -> std::optional<RegFileParser::RootPlace> {
        if (sameRootName(rootName, m_rootName))
            return RegFileParser::RootPlace{root.get(), {}};
        if (m_rootKey == RootKey::LocalMachine && sameRootName(rootName, "HKEY_CLASSES_ROOT"))
            return RegFileParser::RootPlace{root.get(), {"SOFTWARE", "Classes"}};
        return std::nullopt;
    });
    const std::optional<RegFileError> error = parser.parse(bytes);
    // After the file's keys, so that their spelling wins.
    addPredefinedKeys(*root);
    reset(Source::File);
    m_root = std::move(root);
    if (error)
        m_problem = HiveProblem{m_file, error->line, error->reason};
    m_identity = identityOf(status);
    m_openFile = std::move(file);
}

void Hive::setUnreadable(const std::string& reason)
{
    // Source::Nothing: try again at every refresh, the cause may go away.
    reset(Source::Nothing);
    m_problem = HiveProblem{m_file, 0, "the file cannot be read: " + reason};
}

void Hive::addPredefinedKeys(KeyNode& root) const
{
    if (m_rootKey != RootKey::LocalMachine)
        return;
    root.createPath({"SOFTWARE", "Classes"});
    root.child("SYSTEM");
}

void Hive::reset(Source source)
{
    m_root = std::make_unique<KeyNode>();
    addPredefinedKeys(*m_root);
    m_problem.reset();
    m_source = source;
    m_openFile.reset();
}

std::filesystem::path Hive::lockFile() const
{
    return withSuffix(m_file, ".lock");
}

std::filesystem::path Hive::writtenFile() const
{
    std::error_code error;
    if (!std::filesystem::is_symlink(m_file, error))
        return m_file;
    const std::filesystem::path target = std::filesystem::canonical(m_file, error);
    return error ? m_file : target;
}

bool Hive::writable() const
{
    if (m_problem)
        return false;
    const std::filesystem::path file = writtenFile();
    struct stat status;
    if (::stat(file.c_str(), &status) == 0 && !permitsWriting(file, status))
        return false;
    // The folder may not exist yet: then the nearest one above decides
    // whether it can be created.
    for (std::filesystem::path folder = file.parent_path();; folder = folder.parent_path()) {
        if (::stat(folder.c_str(), &status) == 0)
            return S_ISDIR(status.st_mode) && permitsWriting(folder, status);
        if (folder == folder.parent_path())
            return false;
    }
}

win32::LONG Hive::modify(const std::function<win32::LONG(KeyNode& root, bool& changed)>& change)
{
    if (m_batchLock) {
        bool changed = false;
        const win32::LONG result = change(*m_root, changed);
        m_batchChanged = m_batchChanged || changed;
        return result;
    }
    FileLock lock;
    if (const win32::LONG result = lockForChange(lock))
        return result;

    bool changed = false;
    const win32::LONG result = change(*m_root, changed);
    if (!changed)
        return result;
    if (const win32::LONG saveResult = save(); saveResult != win32::ERROR_SUCCESS) {
        // Forget the unsaved change: the next refresh reads the file again.
        reset(Source::Nothing);
        return saveResult;
    }
    return result;
}

win32::LONG Hive::lockForChange(FileLock& lock)
{
    refresh();
    if (!writable())
        return win32::ERROR_ACCESS_DENIED;
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    if (error)
        return windowsError(error.value());
    if (const int lockError = lock.acquire(lockFile()))
        return windowsError(lockError);
    // Another writer may have changed the file while this one waited.
    refresh();
    if (!writable())
        return win32::ERROR_ACCESS_DENIED;
    return win32::ERROR_SUCCESS;
}

win32::LONG Hive::beginBatch()
{
    if (m_batchLock)
        return win32::ERROR_ALREADY_EXISTS;
    auto lock = std::make_unique<FileLock>();
    if (const win32::LONG result = lockForChange(*lock))
        return result;
    m_batchLock = std::move(lock);
    m_batchChanged = false;
    return win32::ERROR_SUCCESS;
}

win32::LONG Hive::endBatch(bool keep)
{
    if (!m_batchLock)
        return win32::ERROR_SUCCESS;
    win32::LONG result = win32::ERROR_SUCCESS;
    if (m_batchChanged && keep)
        result = save();
    // Dropped or unsaved changes are forgotten: the next refresh reads the file again.
    if (m_batchChanged && (!keep || result != win32::ERROR_SUCCESS))
        reset(Source::Nothing);
    m_batchLock.reset();
    m_batchChanged = false;
    return result;
}

win32::LONG Hive::save()
{
    const std::string text = writeRegFile(*m_root, m_rootName);
    // A hive that is a symbolic link is replaced beside its target, so the
    // link stays and still leads to the hive.
    const std::filesystem::path target = writtenFile();
    const std::filesystem::path newFile = withSuffix(target, ".new");
    // Only the holder of the lock writes newFile; one left by a killed writer is stale.
    ::unlink(newFile.c_str());

    struct stat oldStatus;
    const bool hadFile = ::stat(target.c_str(), &oldStatus) == 0;
    FileDescriptor file(::open(newFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!file.valid())
        return windowsError(errno);
    const bool saved = (!hadFile || ::fchmod(file.get(), oldStatus.st_mode & 07777) == 0)
        && writeAll(file.get(), text) && ::fsync(file.get()) == 0
        && ::rename(newFile.c_str(), target.c_str()) == 0;
    if (!saved) {
        const int error = errno;
        ::unlink(newFile.c_str());
        return windowsError(error);
    }
    // Make the rename itself durable; a folder that cannot be synced changes nothing above.
    FileDescriptor folder(::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid())
        ::fsync(folder.get());

    // Taken after the rename, which may touch the inode's change time.
    struct stat status;
    if (::fstat(file.get(), &status) != 0) {
        reset(Source::Nothing);
        return win32::ERROR_SUCCESS;
    }
    m_identity = identityOf(status);
    m_source = Source::File;
    m_openFile = std::move(file);
    return win32::ERROR_SUCCESS;
}

}  // namespace kavex::registry
