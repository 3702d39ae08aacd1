#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace kavex::protocol {

// Copies source into a fixed text field, cut to the field's size less one,
// and always ends it with a NUL.
template <std::size_t N>
void copyTruncated(char (&field)[N], std::string_view source)
{
    static_assert(N > 0);
    const std::size_t length = std::min(source.size(), N - 1);
    std::copy_n(source.data(), length, field);
    field[length] = '\0';
}

}  // namespace kavex::protocol
