/*
 * Reads the suite's AppPath and language values from its machine registry key, and finds a
 * language file beside the program or under AppPath.
 */
#include "common/language/LanguageFiles.h"

#include "common/suite/SuiteKey.h"
#include "platform/files/WindowsPath.h"
#include "platform/registry/Store.h"

#include <QDir>
#include <QFileInfo>

namespace kavex::language {

namespace {

constexpr std::size_t kValueBufferSize = 260;

QString readString(const registry::Key& key, const char* name)
{
    std::string value;
    // Any status other than success from the query yields an empty string.
    if (key.queryString(name, kValueBufferSize, value) != win32::ERROR_SUCCESS)
        return {};
    return QString::fromStdString(value);
}

}  // namespace

SuiteSettings readSuiteSettings(registry::Store& registry)
{
    registry::Key key;
    if (registry.openKey(registry::RootKey::LocalMachine, suite::kSuiteKey, registry::Access::Read, key) !=
        win32::ERROR_SUCCESS)
        return {};
    return {readString(key, suite::kAppPath), readString(key, suite::kLanguage)};
}

QString findLanguageFile(const QString& fileName, const QString& programFolder, const QString& appPath,
                         registry::Store& registry)
{
    const QString beside = QDir(programFolder).filePath(fileName);
    if (QFileInfo(beside).isFile())
        return beside;
    // An empty AppPath leaves the bare name, which resolves against the current folder; otherwise
    // the backslash-joined path is mapped through the registry store's folder.
    const QString inAppPath =
        appPath.isEmpty() ? fileName
                          : QString::fromStdString(
                                files::mapWindowsPath((appPath + u'\\' + fileName).toStdString(), registry.folder())
                                    .string());
    // Only a match under AppPath is made absolute; a match in the program folder is returned as it
    // was built.
    return QFileInfo(inAppPath).isFile() ? QFileInfo(inAppPath).absoluteFilePath() : QString();
}

}  // namespace kavex::language
