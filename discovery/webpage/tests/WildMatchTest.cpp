#include "discovery/webpage/WildMatch.h"

#include <gtest/gtest.h>

#include <string>

namespace kavex::discovery {
namespace {

TEST(WebpageWildMatch, MatchesTheWholeTextWithStarsForAnyRun)
{
    struct Case {
        const char* pattern;
        const char* text;
        bool matches;
    };
    const Case cases[] = {
        {"192.168.1.*", "192.168.1.1", true},
        {"192.168.*", "192.168.1.1", true},
        {"192.168.1.1", "192.168.1.1", true},
        {"*", "192.168.1.1", true},
        {"*", "", true},
        // A star may stand for nothing, at either end or inside.
        {"192.168.1.1*", "192.168.1.1", true},
        {"*192.168.1.1", "192.168.1.1", true},
        {"192.*.1.1", "192..1.1", true},
        {"192.168.**.1", "192.168.1.1", true},
        // The pattern must cover all of the text, and no more.
        {"192.168.1.", "192.168.1.1", false},
        {"192.168.1.1", "192.168.1.10", false},
        {"192.168.1.10", "192.168.1.1", false},
        {"192.168.1.*", "192.168.10.1", false},
        {"*.1", "192.168.1.10", false},
        // A later star must take over from an earlier one.
        {"*1.1*0", "11.11.10", true},
        {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "aXbYbZ", false},
        // Characters are compared with their case; "?" is no wildcard.
        {"Router*", "router.lan", false},
        {"192.168.1.?", "192.168.1.1", false},
        {"", "", true},
        {"", "192.168.1.1", false},
        {"<local>", "192.168.1.1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("pattern \"") + c.pattern + "\" text \"" + c.text + "\"");
        EXPECT_EQ(WildMatch(c.pattern, c.text), c.matches);
    }
}

}  // namespace
}  // namespace kavex::discovery
