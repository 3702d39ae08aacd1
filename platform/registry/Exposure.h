#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kavex::registry {

// A file or folder of the machine folder that someone other than this user
// may change. Whoever can write there can change every setting, or plant a
// file where the store creates one; the programs warn about it once at start.
struct Exposure
{
    std::filesystem::path path;
    std::string reason;

    bool operator==(const Exposure&) const = default;
};

// What a check sees of the user: the effective user and, where the user has
// one, the user's private group (a group of the user's name that is the
// user's primary group and has no other members), whose write bit changes
// nothing.
struct Owner
{
    uid_t user = 0;
    gid_t privateGroup = static_cast<gid_t>(-1);

    static Owner current();
};

// The exposures of the folder and of the files in it that exist: the hives
// (followed to their targets, whose folders count too) and their lock files
// (which must be regular files of the user's own).
std::vector<Exposure> findExposures(const std::filesystem::path& folder,
                                    const std::vector<std::filesystem::path>& hiveFiles,
                                    const std::vector<std::filesystem::path>& lockFiles, const Owner& owner);

}  // namespace kavex::registry
