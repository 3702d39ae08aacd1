#pragma once
// What the browser's proxy settings say about web traffic, as one of the
// machine's settings stores holds them.

#include <QString>

#include <string>
#include <vector>

namespace kavex::proxy {

enum class ProxyMode {
    None,       // web pages are fetched directly
    Manual,     // through a proxy server, except for the hosts of the exception list
    Automatic,  // as a configuration script decides, which the programs cannot run
};

// How the entries of an exception list are written, and so which addresses
// they cover.
enum class ExceptionSyntax {
    Wildcards,  // patterns in which "*" stands for any run of characters (the Internet options)
    Hosts,      // host names and "*.domain", addresses and networks with a prefix (the desktops)
    NoProxy,    // as Hosts, and a lone "*" for every host (the no_proxy variable)
};

struct ProxyState {
    ProxyMode mode = ProxyMode::None;
    ExceptionSyntax syntax = ExceptionSyntax::Hosts;
    // The entries in their stored order, UTF-8.
    std::vector<std::string> exceptions;
    // Where the proxy is switched on and where its exception list lives, as a
    // user finds them: "mode of org.gnome.system.proxy", "the environment
    // variable http_proxy".
    QString proxySetting;
    QString exceptionSetting;
    // False where the list is not the programs' to change (the environment of
    // the browser, which they cannot reach).
    bool canAddException = true;
};

}  // namespace kavex::proxy
