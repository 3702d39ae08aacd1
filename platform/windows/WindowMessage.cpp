/*
 * Maps each WindowMessage to its wire word and back through one table, so both directions agree.
 * The match is exact and case-sensitive. An unlisted value gives an empty name, and an unknown
 * word gives nullopt.
 */
#include "platform/windows/WindowMessage.h"

#include <array>
#include <utility>

namespace kavex::windows {
namespace {

constexpr std::array<std::pair<WindowMessage, const char*>, 4> kNames{{
    {WindowMessage::Restore, "restore"},
    {WindowMessage::Activate, "activate"},
    {WindowMessage::Close, "close"},
    {WindowMessage::Destroy, "destroy"},
}};

}  // namespace

QString messageName(WindowMessage message) {
    for (const auto& [value, name] : kNames) {
        if (value == message)
            return QString::fromLatin1(name);
    }
    return {};
}

std::optional<WindowMessage> messageFromName(QStringView name) {
    for (const auto& [value, word] : kNames) {
        if (name == QLatin1String(word))
            return value;
    }
    return std::nullopt;
}

}  // namespace kavex::windows
