#pragma once
// The suite's registry key under HKEY_LOCAL_MACHINE, shared by every utility
// of the suite, and the names of its values.

namespace kavex::suite {

inline constexpr char kSuiteKey[] = "Software\\Kavex\\Kavex Wireless Router Utilities";

inline constexpr char kAppPath[] = "AppPath";    // the installation folder
inline constexpr char kLanguage[] = "Language";  // the display name of the chosen language
inline constexpr char kCopyright[] = "Copyright";
inline constexpr char kBrandUrl[] = "BrandUrl";  // the maker's web address, without scheme

// Where each CUPS queue printed before `Spoolkit` first moved it: one value
// per queue, named after it, holding the device URI to put back.
inline constexpr char kPreviousDeviceUrisKey[] =
    "Software\\Kavex\\Kavex Wireless Router Utilities\\Previous Device URIs";

}  // namespace kavex::suite
