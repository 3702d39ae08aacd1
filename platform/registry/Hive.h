#pragma once

#include "platform/registry/FileDescriptor.h"
#include "platform/registry/FileLock.h"
#include "platform/registry/HiveProblem.h"
#include "platform/registry/KeyNode.h"
#include "platform/registry/RegistryTypes.h"

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kavex::registry {

// One hive: its tree in memory and its file <folder>/<ROOT NAME>.reg on disk,
// kept in step with what other processes write.
//
// A change is written to <file>.new, flushed and renamed over the file, so
// the file is always a whole old or a whole new hive (a file that is a
// symbolic link is written through: <target>.new renamed over the target).
// Only a regular file is read; anything else makes the hive unreadable. Writers of all
// processes take an flock on <file>.lock and re-read a file that changed
// since they last saw it before they apply their change. The file this hive
// last read or wrote stays open, so its inode number cannot be reused and
// comparing (device, inode, size, times) tells reliably whether it changed.
class Hive
{
public:
    // root: LocalMachine or CurrentUser.
    Hive(const std::filesystem::path& folder, RootKey root);

    // Reads the file again when it changed on disk since it was last read or
    // written (a missing file is an empty hive).
    void refresh();

    KeyNode& root() { return *m_root; }
    const std::filesystem::path& file() const { return m_file; }
    std::filesystem::path lockFile() const;
    const std::optional<HiveProblem>& problem() const { return m_problem; }

    // Whether a change may be saved: the hive was read without a problem,
    // and neither the file nor its folder (or the nearest existing folder
    // above it) lacks write permission. Permission means both access(W_OK)
    // and at least one write bit in the mode, so a file or folder without
    // write bits is read-only even for root.
    bool writable() const;

    // Runs change on the current tree under the writers' lock and saves the
    // tree when change sets changed. Returns ERROR_ACCESS_DENIED when the hive
    // is not writable, the error of a failed save (the tree is then re-read
    // from disk at the next refresh), or else what change returned.
    win32::LONG modify(const std::function<win32::LONG(KeyNode& root, bool& changed)>& change);

    // A batch: from beginBatch to endBatch the writers' lock is held and
    // modify keeps its changes in memory, where this hive's readers see them;
    // endBatch(true) saves them in one write, endBatch(false) drops them.
    // beginBatch fails as modify would (ERROR_ACCESS_DENIED when the hive is
    // not writable), and with ERROR_ALREADY_EXISTS while a batch is open.
    win32::LONG beginBatch();
    win32::LONG endBatch(bool keep);

private:
    // What the file was when the tree was taken from it.
    struct FileIdentity
    {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        timespec changed{};
        bool operator==(const FileIdentity& other) const;
    };
    static FileIdentity identityOf(const struct stat& status);

    enum class Source { Nothing, MissingFile, File };

    // The file a save replaces: the hive's file, or the target of the
    // symbolic link that the hive's file is.
    std::filesystem::path writtenFile() const;
    void load();
    // Takes the writers' lock on a hive that may be changed and reads the
    // file again if another writer changed it meanwhile.
    win32::LONG lockForChange(FileLock& lock);
    // The keys every Windows machine has (SOFTWARE with Classes, SYSTEM), so
    // that a fresh machine answers as Windows does before anything is written.
    void addPredefinedKeys(KeyNode& root) const;
    void setUnreadable(const std::string& reason);
    void reset(Source source);
    win32::LONG save();

    std::filesystem::path m_folder;
    std::filesystem::path m_file;
    std::string m_rootName;
    RootKey m_rootKey;
    std::unique_ptr<KeyNode> m_root;
    std::optional<HiveProblem> m_problem;
    Source m_source = Source::Nothing;
    FileIdentity m_identity;
    FileDescriptor m_openFile;
    std::unique_ptr<FileLock> m_batchLock;  // set while a batch is open
    bool m_batchChanged = false;
};

}  // namespace kavex::registry
