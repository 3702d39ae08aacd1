#include "common/startup/DeviceText.h"

#include <QStringDecoder>

#include <cstring>

namespace kavex::startup {

QString deviceText(const char* field, std::size_t size)
{
    const QByteArrayView bytes(field, qsizetype(strnlen(field, size)));
    // Stateless, so that a sequence cut off at the field's end counts as
    // invalid instead of being held back and lost.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

}  // namespace kavex::startup
