#pragma once
// The Windows code page a language file is written in, and the conversions
// between its bytes and Qt's text (glibc iconv).
//
// Which code page: a file that starts with a UTF-8 byte-order mark is UTF-8,
// and so is one that is valid UTF-8 and holds text beyond ASCII (what editors
// on Linux save; text in a legacy code page is hardly ever valid UTF-8).
// Otherwise the extension decides: .cht Big5 (CP950), .chs GBK, .jpn
// Shift-JIS (CP932), .kor UHC (CP949), .rus windows-1251, and .eng .fra .deu
// .ita .esp .ptg windows-1252. Any other extension (the .lng files of the
// language menus among them) names no language: UTF-8 when all of the file is
// valid UTF-8, windows-1252 otherwise.
//
// Bytes that do not decode become U+FFFD; characters the code page cannot
// hold are written as "?". Neither stops the conversion.

#include <QString>

#include <memory>
#include <string>
#include <string_view>

namespace kavex::language {

class CodePage {
public:
    // name: an iconv encoding name, such as "CP1251".
    explicit CodePage(std::string name);
    static CodePage forFile(const QString& fileName, std::string_view bytes);

    const std::string& name() const { return name_; }

    QString decode(std::string_view bytes) const;
    std::string encode(const QString& text) const;

private:
    struct Converter;
    std::string name_;
    // Opened once per code page object; shared by copies, as a conversion
    // resets its state before it starts. Null when iconv lacks the code page.
    std::shared_ptr<Converter> toUtf8_;
    std::shared_ptr<Converter> fromUtf8_;
};

}  // namespace kavex::language
