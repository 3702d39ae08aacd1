/*
 * Turns the proxy variables of a process environment into a ProxyState whose exception list can
 * never be added to. firstSet picks the first non-empty variable of each group, and that
 * variable's name becomes the setting shown.
 */
#include "platform/proxy/EnvironmentProxy.h"

#include <QRegularExpression>

namespace kavex::proxy {
namespace {

// The first of names that is set and not empty, with its value.
std::pair<const char*, QString> firstSet(const system::EnvironmentLookup& environment,
                                         std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        const char* value = environment(name);
        // A variable that is set but empty is skipped, so an empty http_proxy falls through to
        // HTTP_PROXY.
        if (value != nullptr && *value != '\0')
            return {name, QString::fromLocal8Bit(value)};
    }
    return {nullptr, QString()};
}

}  // namespace

ProxyState environmentProxyState(const system::EnvironmentLookup& environment)
{
    ProxyState state;
    state.syntax = ExceptionSyntax::NoProxy;
    state.canAddException = false;

    const auto [proxyName, proxy] = firstSet(environment, {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"});
    // No proxy variable: the state keeps ProxyState's default mode, with no proxy setting named.
    if (proxyName == nullptr)
        return state;
    state.mode = ProxyMode::Manual;
    state.proxySetting = QStringLiteral("the environment variable %1").arg(QLatin1String(proxyName));

    const auto [exceptionsName, exceptions] = firstSet(environment, {"no_proxy", "NO_PROXY"});
    state.exceptionSetting = QLatin1String(exceptionsName != nullptr ? exceptionsName : "no_proxy");
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    for (const QString& entry : exceptions.split(separators, Qt::SkipEmptyParts))
        state.exceptions.push_back(entry.toStdString());
    return state;
}

}  // namespace kavex::proxy
