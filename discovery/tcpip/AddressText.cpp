/*
 * Converts between the address text the registry holds and the four octet strings the fields show.
 * NormalizeAddress takes up to four dot-separated parts, maps each through octetValue, and always
 * yields four numbers. SplitOctets then breaks that text into fields.
 */
#include "discovery/tcpip/AddressText.h"

namespace kavex::discovery {

namespace {

int octetValue(const QString& part)
{
    if (part.size() > 3)
        return 0;
    for (const QChar c : part)
        if (!c.isDigit() && c != u'-')
            return 0;
    bool isNumber = false;
    const int value = part.toInt(&isNumber);
    if (!isNumber)
        return 0;
    // The double modulo maps negatives into range: "-1" gives 255, and "-300" gives 212.
    return ((value % 256) + 256) % 256;
}

}  // namespace

QString NormalizeAddress(const QString& text)
{
    QString rest = text;
    QString result;
    for (int i = 0; i < 4; ++i) {
        const qsizetype stop = rest.indexOf(u'.');
        const QString part = stop < 0 ? rest : rest.left(stop);
        result += QString::number(octetValue(part));
        if (i < 3)
            result += u'.';
        rest = stop < 0 ? QStringLiteral("0") : rest.mid(stop + 1);
    }
    return result;
}

Octets SplitOctets(const QString& normalized)
{
    const QStringList parts = normalized.split(u'.');
    Octets octets;
    // Missing parts leave their octets as default-constructed.
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        octets[i] = parts[i];
    return octets;
}

Octets octetsForStored(const QString& stored)
{
    if (stored.isEmpty())
        return {};
    return SplitOctets(NormalizeAddress(stored));
}

QStringList commaEntries(const QString& list)
{
    return list.split(u',');
}

}  // namespace kavex::discovery
