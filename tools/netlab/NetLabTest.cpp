#include "tools/netlab/NetLabTest.h"

#include <cstdlib>
#include <string_view>

namespace kavex::netlab {

void NetLabTest::SetUp()
{
    try {
        lab_ = std::make_unique<NetLab>(labOptions());
    } catch (const NetLabUnavailable& error) {
        const char* skip = std::getenv("KAVEX_SKIP_NETNS");
        if (skip && std::string_view(skip) == "1")
            GTEST_SKIP() << "network lab unavailable and KAVEX_SKIP_NETNS=1: " << error.what();
        FAIL() << error.what()
               << "\nThese tests need root and iproute2 to create network namespaces; set KAVEX_SKIP_NETNS=1 to "
                  "skip them where that is impossible.";
    }
}

}  // namespace kavex::netlab
