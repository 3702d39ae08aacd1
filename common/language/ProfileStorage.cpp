/*
 * Reads a profile file whole into a std::string and writes one through QSaveFile, after
 * isReplaceable has checked the target and its folder by their file attributes. Paths reach
 * files::fileAttributes in the 8-bit form that QFile::encodeName gives.
 */
#include "common/language/ProfileStorage.h"

#include "platform/files/FileAttributes.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <filesystem>

namespace kavex::language {

namespace {

win32::DWORD attributesOf(const QString& path)
{
    return files::fileAttributes(std::filesystem::path(QFile::encodeName(path).toStdString()));
}

}  // namespace

std::optional<std::string> readProfileBytes(const QString& path)
{
    // isFile is false for a missing path and for a folder, so neither is opened.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // An error during readAll gives nullopt rather than the part read so far.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes.toStdString();
}

bool isReplaceable(const QString& path)
{
    if (path.isEmpty())
        return false;
    const win32::DWORD folder = attributesOf(QFileInfo(path).absolutePath());
    if (folder == files::INVALID_FILE_ATTRIBUTES || (folder & files::FILE_ATTRIBUTE_DIRECTORY) == 0
        || (folder & files::FILE_ATTRIBUTE_READONLY) != 0)
        return false;
    const win32::DWORD target = attributesOf(path);
    // A missing target counts as replaceable, since storing creates it.
    return target == files::INVALID_FILE_ATTRIBUTES
           || (target & (files::FILE_ATTRIBUTE_DIRECTORY | files::FILE_ATTRIBUTE_READONLY)) == 0;
}

bool storeProfileBytes(const QString& path, std::string_view bytes)
{
    if (!isReplaceable(path))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // cancelWriting discards the temporary file on a short write.
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace kavex::language
