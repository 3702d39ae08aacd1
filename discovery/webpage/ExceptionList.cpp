/*
 * Decides whether a proxy's exception list lets an address through, and builds the entry that
 * would. Wildcards lists go to WildMatch. Hosts and NoProxy entries are first tried as an IPv4
 * network: inet_pton plus an optional prefix. Failing that, they are read as a name whose text
 * must end the address at a dot. exceptionFor builds either a three-piece wildcard or the
 * address's /24 network.
 */
#include "discovery/webpage/ExceptionList.h"

#include "discovery/webpage/WildMatch.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

namespace kavex::discovery {
namespace {

// The dotted quad as inet_pton reads it: exactly four decimal numbers, no
// leading zeros.
std::optional<std::uint32_t> ipv4(std::string_view text)
{
    // inet_pton needs a terminated string, which a string_view need not be.
    const std::string terminated(text);
    in_addr address{};
    if (inet_pton(AF_INET, terminated.c_str(), &address) != 1)
        return std::nullopt;
    return ntohl(address.s_addr);
}

struct Network {
    std::uint32_t base;
    std::uint32_t mask;
};

std::uint32_t maskOf(int prefix)
{
    // Prefix 0 is handled apart because shifting a 32-bit value by 32 is undefined; prefix 24
    // gives 0xFFFFFF00.
    return prefix == 0 ? 0 : ~std::uint32_t{0} << (32 - prefix);
}

// "a.b.c.d" (32 bits) or "a.b.c.d/n"; a base with bits set past the prefix
// is no network to GLib.
std::optional<Network> network(std::string_view entry)
{
    const std::size_t slash = entry.find('/');
    const std::optional<std::uint32_t> base = ipv4(entry.substr(0, slash));
    if (!base)
        return std::nullopt;
    int prefix = 32;
    if (slash != std::string_view::npos) {
        const std::string_view digits = entry.substr(slash + 1);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), prefix);
        // Rejects a slash with no digits after it, trailing characters such as "/24x", and
        // prefixes above 32.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || prefix > 32)
            return std::nullopt;
    }
    if ((*base & ~maskOf(prefix)) != 0)
        return std::nullopt;
    return Network{*base, maskOf(prefix)};
}

bool sameText(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

bool hostEntryCovers(std::string_view entry, std::string_view address)
{
    // Only trailing blanks are cut; an entry of blanks alone becomes empty, since npos + 1 is 0.
    entry = entry.substr(0, entry.find_last_not_of(" \t\r\n") + 1);
    if (const std::optional<Network> net = network(entry)) {
        const std::optional<std::uint32_t> host = ipv4(address);
        // A network entry covers nothing when the address is not an IPv4 address.
        return host && (*host & net->mask) == net->base;
    }
    // One colon marks host:port, which the page's request never matches; entries with more colons
    // go on to the name test.
    if (std::ranges::count(entry, ':') == 1)
        return false;
    if (entry.starts_with("*."))
        entry.remove_prefix(2);
    else if (entry.starts_with('.'))
        entry.remove_prefix(1);
    if (entry.empty() || entry.size() > address.size())
        return false;
    const std::size_t offset = address.size() - entry.size();
    // Entry "lan" covers "router.lan" (offset 7, with a dot before it) and "lan" itself, but not
    // "routerlan"; letters compare without case.
    return (offset == 0 || address[offset - 1] == '.') && sameText(address.substr(offset), entry);
}

bool entryCovers(proxy::ExceptionSyntax syntax, std::string_view entry, std::string_view address)
{
    switch (syntax) {
    case proxy::ExceptionSyntax::Wildcards:
        return WildMatch(entry, address);
    case proxy::ExceptionSyntax::NoProxy:
        return entry == "*" || hostEntryCovers(entry, address);
    case proxy::ExceptionSyntax::Hosts:
        return hostEntryCovers(entry, address);
    }
    return false;
}

// The first three dot-separated pieces of address, each followed by a dot,
// then "*".
std::string wildcardPatternFor(std::string_view address)
{
    std::string pattern;
    std::size_t start = 0;
    for (int piece = 0; piece < 3; ++piece) {
        // A missing dot clamps to the end, so a short text still yields three pieces: "10.1" gives
        // "10.1..*".
        const std::size_t dot = std::min(address.find('.', start), address.size());
        pattern.append(address.substr(start, dot - start)).append(".");
        start = std::min(dot + 1, address.size());
    }
    return pattern + "*";
}

}  // namespace

bool exceptionListCovers(const proxy::ProxyState& state, std::string_view address)
{
    return std::ranges::any_of(state.exceptions,
                               [&](const std::string& entry) { return entryCovers(state.syntax, entry, address); });
}

std::string exceptionFor(proxy::ExceptionSyntax syntax, std::string_view address)
{
    if (syntax == proxy::ExceptionSyntax::Wildcards)
        return wildcardPatternFor(address);
    const std::optional<std::uint32_t> host = ipv4(address);
    if (!host)
        return std::string(address);
    const in_addr subnet{htonl(*host & maskOf(24))};
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &subnet, text, sizeof text);
    return std::string(text) + "/24";
}

}  // namespace kavex::discovery
