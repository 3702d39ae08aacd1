/*
 * Finds the parts of a machine folder that someone other than the current user could change, each
 * with a reason. Owner::current works out the effective user and, where it exists, a private group
 * whose write bit is harmless. findExposures checks the folder and each hive with stat, which
 * follows links. For a hive that is a symbolic link it also checks the folder of the link's
 * target. Lock files are checked with lstat and must be regular files owned by the user. Each path
 * and reason is reported once.
 */
#include "platform/registry/Exposure.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

namespace kavex::registry {
namespace {

// Why others may change what status describes, or nothing.
std::string exposureOf(const struct stat& status, const Owner& owner)
{
    // The checks run in order and the first match gives the reason. For example, a file of the
    // user's with mode 0664 and the user's private group yields no reason, while the same file
    // with a shared group yields the group reason.
    if (status.st_uid != owner.user)
        return "it belongs to another user";
    if (status.st_mode & S_IWOTH)
        return "every user may write to it";
    if ((status.st_mode & S_IWGRP) && status.st_gid != owner.privateGroup)
        return "the users of its group may write to it";
    return {};
}

// An empty reason means nothing is exposed, so it is dropped. A duplicate, such as two hive links
// whose targets share one folder, is reported only once.
void add(std::vector<Exposure>& found, const std::filesystem::path& path, std::string reason)
{
    Exposure exposure{path, std::move(reason)};
    if (!exposure.reason.empty() && std::find(found.begin(), found.end(), exposure) == found.end())
        found.push_back(std::move(exposure));
}

void checkFollowed(std::vector<Exposure>& found, const std::filesystem::path& path, const Owner& owner)
{
    struct stat status;
    // A path that cannot be stat'ed, such as a hive not yet created, adds nothing. Because stat
    // follows links, a hive link is judged by its target.
    if (::stat(path.c_str(), &status) == 0)
        add(found, path, exposureOf(status, owner));
}

}  // namespace

Owner Owner::current()
{
    Owner owner;
    owner.user = ::geteuid();
    const passwd* user = ::getpwuid(owner.user);
    // Without a passwd entry, privateGroup keeps its default, so any group write bit counts as an
    // exposure.
    if (!user)
        return owner;
    const group* primary = ::getgrgid(user->pw_gid);
    // The group counts as private only when it carries the user's name and lists no other member.
    if (primary && std::string_view(primary->gr_name) == user->pw_name) {
        bool othersInIt = false;
        for (char** member = primary->gr_mem; member && *member; ++member)
            othersInIt = othersInIt || std::string_view(*member) != user->pw_name;
        if (!othersInIt)
            owner.privateGroup = user->pw_gid;
    }
    return owner;
}

std::vector<Exposure> findExposures(const std::filesystem::path& folder,
                                    const std::vector<std::filesystem::path>& hiveFiles,
                                    const std::vector<std::filesystem::path>& lockFiles, const Owner& owner)
{
    std::vector<Exposure> found;
    checkFollowed(found, folder, owner);
    for (const std::filesystem::path& hive : hiveFiles) {
        checkFollowed(found, hive, owner);
        std::error_code error;
        if (std::filesystem::is_symlink(hive, error)) {
            // canonical resolves the whole chain of links. The target's folder matters because a
            // save writes and renames the new file there.
            const std::filesystem::path target = std::filesystem::canonical(hive, error);
            if (!error)
                checkFollowed(found, target.parent_path(), owner);
        }
    }
    for (const std::filesystem::path& lock : lockFiles) {
        struct stat status;
        // lstat does not follow a link, so a lock file that is a symbolic link is judged as a
        // link. A lock file that does not exist yet is skipped.
        if (::lstat(lock.c_str(), &status) != 0)
            continue;
        // Locking needs no write access: only what the file is matters.
        if (!S_ISREG(status.st_mode) || status.st_uid != owner.user)
            add(found, lock, "it is not a regular file of yours, so no change can be saved");
    }
    return found;
}

}  // namespace kavex::registry
