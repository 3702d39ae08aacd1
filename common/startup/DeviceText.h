#pragma once
// The text of a field of a device's answer. Devices answer in an 8-bit text
// of their own: it shows as UTF-8 where it is valid, else as Latin-1, which
// has a character for every byte. The field ends at its first NUL or after
// size bytes.

#include <QString>

#include <cstddef>

namespace kavex::startup {

QString deviceText(const char* field, std::size_t size);

template <std::size_t N>
QString deviceText(const char (&field)[N])
{
    return deviceText(field, N);
}

}  // namespace kavex::startup
