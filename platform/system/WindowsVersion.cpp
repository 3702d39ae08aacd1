/*
 * Reads the emulated machine's Windows version from its registry. readWindowsVersion tries the NT
 * key, then the 9x key, then falls back to windowsXp(). Both readers parse dotted decimal strings
 * with parseNumbers, and each returns nullopt when its key is missing or its version string is
 * malformed, which hands the decision to the next step. Missing optional values (build, service
 * text) give 0 or an empty string rather than rejecting the line.
 */
#include "platform/system/WindowsVersion.h"

#include "platform/registry/Store.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavex::system {

namespace {

constexpr std::string_view kNtKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
constexpr std::string_view k9xKey = "Software\\Microsoft\\Windows\\CurrentVersion";
// CSDVersion or SubVersionNumber text longer than this is cut to this many characters.
constexpr std::size_t kCsdVersionLength = 127;

// "5.1" or "4.10.2222": decimal numbers joined by full stops, nothing else.
std::optional<std::vector<win32::DWORD>> parseNumbers(std::string_view text)
{
    std::vector<win32::DWORD> numbers;
    for (;;) {
        win32::DWORD number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // An empty piece, as in "5." or "5..1", a sign, or a number too big for a DWORD rejects
        // the whole text.
        if (error != std::errc() || end == text.data())
            return std::nullopt;
        numbers.push_back(number);
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
        if (text.empty())
            return numbers;
        // Anything but a full stop after a number, as in "5.1a" or "5 1", rejects the text.
        if (text.front() != '.')
            return std::nullopt;
        text.remove_prefix(1);
    }
}

std::optional<std::string> readString(const registry::Key& key, std::string_view name)
{
    std::string value;
    if (key.queryString(name, value) != win32::ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

std::string csdVersion(const registry::Key& key, std::string_view name)
{
    // A missing value, or one not read as a string, gives an empty text.
    return readString(key, name).value_or("").substr(0, kCsdVersionLength);
}

std::optional<OsVersionInfo> ntLine(registry::Store& registry)
{
    registry::Key key;
    if (registry.openKey(registry::RootKey::LocalMachine, kNtKey, registry::Access::Read, key) != win32::ERROR_SUCCESS)
        return std::nullopt;
    const std::optional<std::string> currentVersion = readString(key, "CurrentVersion");
    const auto version = currentVersion ? parseNumbers(*currentVersion) : std::nullopt;
    // Exactly two numbers: "5.1.2600" or "5" rejects the NT key and leaves the decision to the 9x
    // key or Windows XP.
    if (!version || version->size() != 2)
        return std::nullopt;

    const std::optional<std::string> buildText = readString(key, "CurrentBuildNumber");
    const auto build = buildText ? parseNumbers(*buildText) : std::nullopt;
    // An absent or malformed CurrentBuildNumber gives build 0 but keeps the NT line.
    return OsVersionInfo{(*version)[0], (*version)[1], build && build->size() == 1 ? (*build)[0] : 0,
                         VER_PLATFORM_WIN32_NT, csdVersion(key, "CSDVersion")};
}

std::optional<OsVersionInfo> line9x(registry::Store& registry)
{
    registry::Key key;
    if (registry.openKey(registry::RootKey::LocalMachine, k9xKey, registry::Access::Read, key) != win32::ERROR_SUCCESS)
        return std::nullopt;
    const std::optional<std::string> versionNumber = readString(key, "VersionNumber");
    const auto version = versionNumber ? parseNumbers(*versionNumber) : std::nullopt;
    // Two or three numbers; a missing third gives build 0.
    if (!version || version->size() < 2 || version->size() > 3)
        return std::nullopt;

    OsVersionInfo info{(*version)[0], (*version)[1], version->size() == 3 ? (*version)[2] : 0,
                       VER_PLATFORM_WIN32_WINDOWS, csdVersion(key, "SubVersionNumber")};
    std::uint32_t platformId = 0;
    // Read as a DWORD only; a PlatformId of 2 makes the 9x key describe an NT machine and skips
    // the packing below.
    if (key.queryDword("PlatformId", platformId) == win32::ERROR_SUCCESS)
        info.dwPlatformId = platformId;
    // Outside NT, Windows puts the version into the build number's high word.
    if (info.dwPlatformId != VER_PLATFORM_WIN32_NT)
        info.dwBuildNumber = ((info.dwMajorVersion & 0xFF) << 24) | ((info.dwMinorVersion & 0xFF) << 16)
            | (info.dwBuildNumber & 0xFFFF);
    return info;
}

}  // namespace

OsVersionInfo readWindowsVersion(registry::Store& registry)
{
    // NT first, so a registry carrying both keys counts as NT.
    if (std::optional<OsVersionInfo> nt = ntLine(registry))
        return *nt;
    if (std::optional<OsVersionInfo> older = line9x(registry))
        return *older;
    return windowsXp();
}

}  // namespace kavex::system
