#include "platform/proxy/KdeProxySettings.h"

#include "platform/proxy/EnvironmentProxy.h"
#include "platform/proxy/KConfigText.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace kavex::proxy {
namespace {

constexpr QByteArrayView kGroup = "Proxy Settings";
constexpr QByteArrayView kExceptions = "NoProxyFor";

// A missing or unreadable file holds no settings.
KConfigText readFile(const QString& path)
{
    QFile file(path);
    return KConfigText(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
}

}  // namespace

KdeProxySettings::KdeProxySettings(QString kioslavercPath, system::EnvironmentLookup environment,
                                   std::function<void()> announceChange)
    : path_(std::move(kioslavercPath)), environment_(std::move(environment)), announceChange_(std::move(announceChange))
{
}

ProxyState KdeProxySettings::read()
{
    const KConfigText config = readFile(path_);
    const auto entry = [&config](QByteArrayView key) { return config.value(kGroup, key).value_or(QByteArray()); };
    const int proxyType = entry("ProxyType").toInt();
    if (proxyType == 0 || proxyType == 4)
        return environmentProxyState(environment_);

    ProxyState state;
    state.syntax = ExceptionSyntax::Hosts;
    state.proxySetting = QStringLiteral("ProxyType in %1").arg(path_);
    state.exceptionSetting = QStringLiteral("NoProxyFor in %1").arg(path_);
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    for (const QString& exception : QString::fromUtf8(entry(kExceptions)).split(separators, Qt::SkipEmptyParts))
        state.exceptions.push_back(exception.toStdString());

    if (entry("ReversedException").toLower() == "true")
        return state;
    if (proxyType == 1 && (!entry("httpProxy").isEmpty() || !entry("socksProxy").isEmpty()))
        state.mode = ProxyMode::Manual;
    else if (proxyType == 2 && !entry("Proxy Config Script").isEmpty())
        state.mode = ProxyMode::Automatic;
    return state;
}

std::optional<QString> KdeProxySettings::addException(const std::string& exception)
{
    // One entry on the list's line: a comma or a line break would make
    // others of it, or lines of the file.
    if (exception.find_first_of(",\r\n") != std::string::npos)
        return QStringLiteral("\"%1\" is not a single host").arg(QString::fromStdString(exception));
    KConfigText config = readFile(path_);
    if (config.isImmutable(kGroup, kExceptions))
        return QStringLiteral("the setting is locked ([$i])");
    const QByteArray exceptions = config.value(kGroup, kExceptions).value_or(QByteArray());
    const QByteArray entry = QByteArray::fromStdString(exception);
    config.setValue(kGroup, kExceptions, exceptions.isEmpty() ? entry : entry + ',' + exceptions);

    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly) || file.write(config.text()) < 0 || !file.commit())
        return file.errorString();
    announceChange_();
    return std::nullopt;
}

}  // namespace kavex::proxy
