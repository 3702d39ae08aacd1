/*
 * Checks names and splits backslash paths into the component lists that keys are addressed by.
 */
#include "platform/registry/KeyPath.h"

#include "platform/registry/RegistryTypes.h"

namespace kavex::registry {

bool isStorableName(std::string_view name)
{
    return name.find_first_of(std::string_view("\0\r\n", 3)) == std::string_view::npos;
}

win32::LONG appendKeyPath(std::string_view path, std::vector<std::string>& components)
{
    if (path.ends_with('\\'))
        path.remove_suffix(1);
    if (path.empty())
        return win32::ERROR_SUCCESS;
    // Names are gathered in added first, so components is left as it was when any part is
    // rejected. Example: "Software\Kavex\" appends {"Software", "Kavex"}, while "Software\\Kavex"
    // fails on the empty middle name.
    std::vector<std::string> added;
    while (true) {
        const std::size_t separator = path.find('\\');
        const std::string_view name = path.substr(0, separator);
        if (name.empty() || !isStorableName(name))
            return win32::ERROR_INVALID_PARAMETER;
        added.emplace_back(name);
        // The limit counts the components already present, so a path that fits below a short
        // prefix can fail below a long one.
        if (components.size() + added.size() > kMaxKeyDepth)
            return win32::ERROR_INVALID_PARAMETER;
        if (separator == std::string_view::npos)
            break;
        path.remove_prefix(separator + 1);
    }
    components.insert(components.end(), added.begin(), added.end());
    return win32::ERROR_SUCCESS;
}

}  // namespace kavex::registry
