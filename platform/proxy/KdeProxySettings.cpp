#include "platform/proxy/KdeProxySettings.h"

#include "platform/proxy/EnvironmentProxy.h"
#include "platform/proxy/KConfigText.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <utility>
#include <vector>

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

struct CascadeValue {
    QByteArray value;
    QString file;      // the file it came from; the user's when none set it
    bool locked = false;  // by a file that no later one may override
};

// The files in the order KConfig reads them, the user's last: each may set
// an entry anew unless an earlier one locked it.
class Cascade {
public:
    Cascade(const QStringList& systemFiles, const QString& userFile) : userFile_(userFile)
    {
        for (const QString& path : systemFiles)
            files_.push_back({path, readFile(path)});
        files_.push_back({userFile, readFile(userFile)});
    }

    CascadeValue value(QByteArrayView key) const
    {
        CascadeValue found{{}, userFile_};
        for (const auto& [path, config] : files_) {
            if (const std::optional<QByteArray> value = config.value(kGroup, key))
                found = {*value, path};
            if (config.isImmutable(kGroup, key)) {
                found.locked = true;
                break;
            }
        }
        return found;
    }

    KConfigText& userConfig() { return files_.back().second; }

private:
    QString userFile_;
    std::vector<std::pair<QString, KConfigText>> files_;
};

}  // namespace

KdeProxySettings::KdeProxySettings(QString kioslavercPath, QStringList systemFiles,
                                   system::EnvironmentLookup environment, std::function<void()> announceChange)
    : path_(std::move(kioslavercPath)),
      systemFiles_(std::move(systemFiles)),
      environment_(std::move(environment)),
      announceChange_(std::move(announceChange))
{
}

ProxyState KdeProxySettings::read()
{
    const Cascade cascade(systemFiles_, path_);
    const auto entry = [&cascade](QByteArrayView key) { return cascade.value(key).value; };
    const CascadeValue proxyType = cascade.value("ProxyType");
    const int type = proxyType.value.toInt();
    if (type == 0 || type == 4)
        return environmentProxyState(environment_);

    ProxyState state;
    state.syntax = ExceptionSyntax::Hosts;
    state.proxySetting = QStringLiteral("ProxyType in %1").arg(proxyType.file);
    // Where an added exception goes.
    state.exceptionSetting = QStringLiteral("NoProxyFor in %1").arg(path_);
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    for (const QString& exception : QString::fromUtf8(entry(kExceptions)).split(separators, Qt::SkipEmptyParts))
        state.exceptions.push_back(exception.toStdString());

    if (entry("ReversedException").toLower() == "true")
        return state;
    if (type == 1 && (!entry("httpProxy").isEmpty() || !entry("socksProxy").isEmpty()))
        state.mode = ProxyMode::Manual;
    else if (type == 2 && !entry("Proxy Config Script").isEmpty())
        state.mode = ProxyMode::Automatic;
    return state;
}

std::optional<QString> KdeProxySettings::addException(const std::string& exception)
{
    // One entry on the list's line: a comma or a line break would make
    // others of it, or lines of the file.
    if (exception.find_first_of(",\r\n") != std::string::npos)
        return QStringLiteral("\"%1\" is not a single host").arg(QString::fromStdString(exception));
    Cascade cascade(systemFiles_, path_);
    const CascadeValue exceptions = cascade.value(kExceptions);
    if (exceptions.locked)
        return QStringLiteral("the setting is locked ([$i])");
    const QByteArray entry = QByteArray::fromStdString(exception);
    KConfigText& config = cascade.userConfig();
    config.setValue(kGroup, kExceptions, exceptions.value.isEmpty() ? entry : entry + ',' + exceptions.value);

    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly) || file.write(config.text()) < 0 || !file.commit())
        return file.errorString();
    announceChange_();
    return std::nullopt;
}

}  // namespace kavex::proxy
