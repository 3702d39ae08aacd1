#include "discovery/DeviceRow.h"

#include <QStringDecoder>

#include <array>
#include <cstring>

namespace kavex::discovery {

namespace {

// Devices answer in an 8-bit text of their own: UTF-8 where it is valid,
// else Latin-1, which shows every byte as some character.
QString fieldText(const char* field, std::size_t size)
{
    const QByteArrayView bytes(field, qsizetype(strnlen(field, size)));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

template <std::size_t N>
QString fieldText(const char (&field)[N])
{
    return fieldText(field, N);
}

struct IconPrefix {
    const char* prefix;
    int imageIndex;
};

// The first match wins, so the longer "QN7D0q" must come before "QN7D0".
constexpr std::array<IconPrefix, 4> kIconPrefixes{{
    {"QN7CC", 4},
    {"QN7D0q", 3},
    {"QN7D0", 2},
    {"QN7B0", 1},
}};

}  // namespace

int deviceImageIndex(const QString& device)
{
    for (const IconPrefix& icon : kIconPrefixes) {
        if (device.startsWith(QLatin1String(icon.prefix), Qt::CaseInsensitive))
            return icon.imageIndex;
    }
    return 0;
}

DeviceRow deviceRowOf(const protocol::VyroInfoRecord& record)
{
    DeviceRow row;
    row.device = fieldText(record.product);
    if (row.device.endsWith(u'\n'))
        row.device.chop(1);
    row.ssid = fieldText(record.ssid, 32);
    row.ipAddress = fieldText(record.vyroIP);
    row.subnetMask = fieldText(record.subnetMask);
    row.printer = fieldText(record.printer);
    row.imageIndex = deviceImageIndex(row.device);
    return row;
}

}  // namespace kavex::discovery
