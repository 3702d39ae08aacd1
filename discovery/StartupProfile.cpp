/*
 * Supplies discovery's start-up profile for the shared start-up code: its title, the sibling
 * utilities to look for, and the wording of each open failure.
 */
#include "discovery/StartupProfile.h"

#include <array>

namespace kavex::discovery {

namespace {

// The two Spoolkit titles both name the same utility.
constexpr std::array<startup::SiblingUtility, 4> kSiblings{{
    {"Kavex SPOOLKIT", "Spoolkit"},
    {"SPOOLKIT", "Spoolkit"},
    {"Airplot", "Airplot"},
    {"Wavenest", "Wavenest"},
}};

startup::MessageText failureMessage(const protocol::OpenFailure& failure)
{
    switch (failure.step) {
    case protocol::OpenStep::Startup:
        return {startup::socketsStartupFailureText(unsigned(failure.error)), kProgramTitle};
    case protocol::OpenStep::Socket:
        return {QStringLiteral("socket failed with: %1\n").arg(failure.error), kProgramTitle};
    case protocol::OpenStep::Broadcast:
        return {QStringLiteral("setsockopt failed with: %1\n").arg(failure.error), kProgramTitle};
    case protocol::OpenStep::Bind:
        break;
    }
    // Bind, and any value outside the enum, falls through to the bind text.
    return {startup::bindFailureText(failure.error), kProgramTitle};
}

}  // namespace

const startup::StartupProfile& startupProfile()
{
    // The function-local static is built on the first call and gives every caller the same
    // profile.
    static const startup::StartupProfile profile{"Findwell", kSiblings, failureMessage};
    return profile;
}

}  // namespace kavex::discovery
