/*
 * Writes, reads and finds files for the tests; a file that cannot be opened is not written, and is
 * read back as "<unreadable>", so a comparison fails instead.
 */
#pragma once
// Small file helpers of the language tests.

#include <QFile>
#include <QString>

#include <string>
#include <string_view>

inline void writeFile(const QString& path, std::string_view bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

inline std::string readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<unreadable>");
}

// A file of tests/fixtures.
inline QString fixture(const char* name)
{
    return QStringLiteral(KAVEX_LANGUAGE_FIXTURES "/") + QString::fromUtf8(name);
}
