#include "discovery/webpage/WildMatch.h"

namespace kavex::discovery {

bool WildMatch(std::string_view pattern, std::string_view text)
{
    // Greedy scan that, on a mismatch, lets the last star swallow one more
    // character; earlier stars never need revisiting, so the cost stays at
    // pattern length times text length however many stars there are.
    constexpr std::size_t noStar = std::string_view::npos;
    std::size_t p = 0;
    std::size_t t = 0;
    std::size_t lastStar = noStar;
    std::size_t swallowedUpTo = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            lastStar = p++;
            swallowedUpTo = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (lastStar != noStar) {
            p = lastStar + 1;
            t = ++swallowedUpTo;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

}  // namespace kavex::discovery
