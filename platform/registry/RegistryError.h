#pragma once

#include "platform/win32/Win32Types.h"

#include <stdexcept>
#include <string>

namespace kavex::registry {

// What RegistryObject throws, with the toolkit's message texts
// ("Failed to set data for 'Name'") and the Windows error behind it.
class RegistryError : public std::runtime_error
{
public:
    RegistryError(const std::string& message, win32::LONG error)
        : std::runtime_error(message), m_error(error)
    {
    }

    win32::LONG error() const { return m_error; }

private:
    win32::LONG m_error;
};

}  // namespace kavex::registry
