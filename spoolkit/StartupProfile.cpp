/*
 * Supplies the start-up profile for Spoolkit: its name, the three sibling utilities that may hold
 * the discovery port, and a function that turns a failed discovery-client opening into message
 * text and a caption.
 */
#include "spoolkit/StartupProfile.h"

#include <array>

namespace kavex::spoolkit {
namespace {

constexpr std::array<startup::SiblingUtility, 3> kSiblings{{
    {"Findwell", "Findwell"},
    {"Airplot", "Airplot"},
    {"Wavenest", "Wavenest"},
}};

startup::MessageText failureMessage(const protocol::OpenFailure& failure)
{
    // Socket and Broadcast failures get fixed texts with an "Error" caption. Startup failures get
    // the shared start-up text with no caption. Bind, and any step value outside the cases listed,
    // falls through to the bind text after the switch.
    switch (failure.step) {
    case protocol::OpenStep::Startup:
        return {startup::socketsStartupFailureText(unsigned(failure.error)), QString()};
    case protocol::OpenStep::Socket:
        return {QStringLiteral("INVALID_SOCKET!!\n"), QStringLiteral("Error")};
    case protocol::OpenStep::Broadcast:
        return {QStringLiteral("setsockopt error!!\n"), QStringLiteral("Error")};
    case protocol::OpenStep::Bind:
        break;
    }
    return {startup::bindFailureText(failure.error), QString()};
}

}  // namespace

const startup::StartupProfile& startupProfile()
{
    // A function-local static, built on the first call and shared by every caller after that.
    static const startup::StartupProfile profile{"Spoolkit", kSiblings, failureMessage};
    return profile;
}

}  // namespace kavex::spoolkit
