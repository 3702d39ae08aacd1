/*
 * Maps a Windows path in three passes. The text is cut at its first NUL and split on either slash.
 * Dot components are resolved only for drive paths. The components are then appended to a base
 * (the drive folder, "/" or nothing), each respelled to an existing entry differing only in ASCII
 * case until one component matches nothing.
 */
#include "platform/files/WindowsPath.h"

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace kavex::files {

namespace {

namespace fs = std::filesystem;

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first, so std::equal never reads past the end of b.
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

std::vector<std::string> splitComponents(std::string_view text)
{
    std::vector<std::string> components;
    std::string current;
    for (char c : text) {
        if (c == '\\' || c == '/') {
            if (!current.empty())
                components.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        components.push_back(std::move(current));
    return components;
}

// "." and ".." within a drive, as Windows resolves them: ".." at the root stays there.
std::vector<std::string> resolveDots(const std::vector<std::string>& components)
{
    std::vector<std::string> resolved;
    for (const std::string& component : components) {
        if (component == ".")
            continue;
        if (component == "..") {
            if (!resolved.empty())
                resolved.pop_back();
            continue;
        }
        resolved.push_back(component);
    }
    return resolved;
}

// The entry of folder whose name equals name but for ASCII case, first in byte order.
std::optional<std::string> findCaseVariant(const fs::path& folder, const std::string& name)
{
    std::error_code error;
    // An empty base is a relative path with no folder yet, so the current folder is listed.
    fs::directory_iterator entries(folder.empty() ? fs::path(".") : folder, error);
    // An unreadable folder counts as having no case variant.
    if (error)
        return std::nullopt;
    std::optional<std::string> best;
    for (const fs::directory_entry& entry : entries) {
        std::string candidate = entry.path().filename().string();
        if (equalIgnoringAsciiCase(candidate, name) && (!best || candidate < *best))
            best = std::move(candidate);
    }
    return best;
}

// Appends components to base, each spelled as an existing entry when one
// matches; once one matches nothing, the rest keep their spelling.
fs::path appendMatchingCase(fs::path base, const std::vector<std::string>& components)
{
    bool matching = true;
    for (const std::string& component : components) {
        if (matching && component != "." && component != "..") {
            std::error_code error;
            // symlink_status makes a dangling symlink count as existing, so it keeps its spelling.
            // An exact spelling is tried before any folder listing.
            if (!fs::exists(fs::symlink_status(base / component, error))) {
                if (std::optional<std::string> variant = findCaseVariant(base, component)) {
                    base /= *variant;
                    continue;
                }
                // A component that matches nothing does not exist, so nothing below it can match;
                // the remaining components skip the lookups.
                matching = false;
            }
        }
        base /= component;
    }
    return base;
}

}  // namespace

fs::path mapWindowsPath(std::string_view windowsPath, const fs::path& machineFolder)
{
    // When there is no NUL, find returns npos and substr keeps the whole text.
    windowsPath = windowsPath.substr(0, windowsPath.find('\0'));

    if (windowsPath.size() >= 2 && isAsciiLetter(windowsPath[0]) && windowsPath[1] == ':') {
        fs::path drive = machineFolder / (std::string("drive_") + asciiLower(windowsPath[0]));
        return appendMatchingCase(drive, resolveDots(splitComponents(windowsPath.substr(2))));
    }

    // Only non-drive text that begins with a separator is rooted at "/"; anything else, including
    // a lone "D", stays relative.
    const bool absolute = !windowsPath.empty() && (windowsPath[0] == '\\' || windowsPath[0] == '/');
    return appendMatchingCase(absolute ? fs::path("/") : fs::path(), splitComponents(windowsPath));
}

}  // namespace kavex::files
