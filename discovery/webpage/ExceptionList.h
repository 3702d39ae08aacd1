#pragma once
// Which proxy exceptions cover a device, and the exception offered for it,
// in the syntax of the list they belong to.

#include "platform/proxy/ProxyState.h"

#include <string>
#include <string_view>

namespace kavex::discovery {

// True when an entry of state's list lets a request for http://address past
// the proxy:
// - Wildcards: WildMatch of the entry against the address text.
// - Hosts, as GLib's resolver takes them: the address itself; a network with
//   a prefix ("192.168.1.0/24", no bits set past the prefix); a name, ".name"
//   or "*.name" covering the text that equals it or ends in "." and it. An
//   entry with a port covers only requests to that port, and the page's
//   address gives none. Blanks after an entry do not count; before it they do.
// - NoProxy: as Hosts, and a lone "*" covers every address.
bool exceptionListCovers(const proxy::ProxyState& state, std::string_view address);

// For Wildcards the first three numbers of address and "*" ("192.168.1.*");
// otherwise the address's network of 24 bits ("192.168.1.0/24"), or address
// itself when it is not an IPv4 address.
std::string exceptionFor(proxy::ExceptionSyntax syntax, std::string_view address);

}  // namespace kavex::discovery
