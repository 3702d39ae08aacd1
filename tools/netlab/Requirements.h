#pragma once
// What tests do when the machine cannot give them what they need: network
// namespaces of their own (which take root), or root itself. Such a test
// fails and says why, unless KAVEX_SKIP_NETNS=1 is set, which skips it
// instead; every test of the suite decides through these two macros.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string_view>

namespace kavex::netlab {

inline bool skippingUnavailableTests()
{
    const char* skip = std::getenv("KAVEX_SKIP_NETNS");
    return skip != nullptr && std::string_view(skip) == "1";
}

inline constexpr char kUnavailableHint[] =
    "These tests need root (network namespaces, other users); set KAVEX_SKIP_NETNS=1 to skip them where that is "
    "impossible.";

}  // namespace kavex::netlab

// Ends the test: skipped with KAVEX_SKIP_NETNS=1, failed otherwise. `why`
// is anything a gtest message takes.
#define KAVEX_UNAVAILABLE(why)                                                    \
    do {                                                                          \
        if (::kavex::netlab::skippingUnavailableTests())                          \
            GTEST_SKIP() << "KAVEX_SKIP_NETNS=1: " << why;                        \
        FAIL() << why << '\n' << ::kavex::netlab::kUnavailableHint;               \
    } while (false)

// For a test that must act as root (another user's files, namespaces).
#define KAVEX_REQUIRE_ROOT(what)                                                  \
    do {                                                                          \
        if (::geteuid() != 0)                                                     \
            KAVEX_UNAVAILABLE("needs root to " << what);                          \
    } while (false)
