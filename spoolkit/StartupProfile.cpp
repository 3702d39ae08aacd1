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
    switch (failure.step) {
    case protocol::OpenStep::Startup:
        return {QStringLiteral("Error %1 starting windows sockets").arg(unsigned(failure.error)), QString()};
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
    static const startup::StartupProfile profile{
        kSiblings,
        failureMessage,
        [](const QString& name) {
            return QStringLiteral("Please close the %1 utility before running the Spoolkit utility. Do you want to "
                                  "close the %1 utility now?")
                .arg(name);
        },
        [](const QString& name) {
            return QStringLiteral("We cannot run the Spoolkit and %1 simultaneously. Please run Spoolkit later.")
                .arg(name);
        },
    };
    return profile;
}

}  // namespace kavex::spoolkit
