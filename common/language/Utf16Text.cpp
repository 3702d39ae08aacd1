/*
 * Detects UTF-16 language files by their byte-order mark and converts them to UTF-8 and back. The
 * mark is kept as U+FEFF in the text, so it survives the round trip.
 */
#include "common/language/Utf16Text.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace kavex::language {

namespace {

// ConvertInitialBom keeps a leading mark as a character instead of dropping it; Stateless because
// each call converts a whole text.
constexpr QStringConverter::Flags kKeepMark =
    QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless;

}  // namespace

std::optional<Utf16Text> Utf16Text::detect(std::string_view bytes)
{
    if (bytes.starts_with("\xFF\xFE"))
        return Utf16Text(QStringConverter::Utf16LE);
    if (bytes.starts_with("\xFE\xFF"))
        return Utf16Text(QStringConverter::Utf16BE);
    return std::nullopt;
}

std::string Utf16Text::toUtf8(std::string_view bytes) const
{
    // The mark stays in the text, so that fromUtf8 writes it back.
    QStringDecoder decoder(encoding_, kKeepMark);
    const QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // toStdString gives UTF-8, so U+FEFF becomes the bytes EF BB BF.
    return text.toStdString();
}

std::string Utf16Text::fromUtf8(std::string_view utf8) const
{
    // QString::fromUtf8 would drop the mark.
    QStringDecoder decoder(QStringConverter::Utf8, kKeepMark);
    const QString text = decoder.decode(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
    QStringEncoder encoder(encoding_, QStringConverter::Flag::Stateless);
    return QByteArray(encoder.encode(text)).toStdString();
}

}  // namespace kavex::language
