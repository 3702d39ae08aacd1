/*
 * Creates a fresh lab before each test and turns a failure to create it into a failure or skip.
 */
#include "tools/netlab/NetLabTest.h"

#include "tools/netlab/Requirements.h"

namespace kavex::netlab {

void NetLabTest::SetUp()
{
    try {
        lab_ = std::make_unique<NetLab>(labOptions());
    } catch (const NetLabUnavailable& error) {
        KAVEX_UNAVAILABLE("network lab unavailable: " << error.what());
    }
}

}  // namespace kavex::netlab
