#include "spoolkit/ServerChoice.h"

#include <QStringDecoder>

#include <cstring>

namespace kavex::spoolkit {

std::optional<std::size_t> serverToShow(const std::vector<protocol::WizardVyroInfoRecord>& entriesInUse)
{
    for (std::size_t i = 0; i < entriesInUse.size(); ++i) {
        if (entriesInUse[i].printer[0] != '\0')
            return i;
    }
    if (entriesInUse.empty())
        return std::nullopt;
    return 0;
}

QString entryText(const char* field, std::size_t size)
{
    const QByteArrayView bytes(field, qsizetype(strnlen(field, size)));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

}  // namespace kavex::spoolkit
