/*
 * Loads a profile file's bytes, turns UTF-16 content into UTF-8 for a ProfileDocument, and passes
 * every name and value through the file's code page on the way in and out. setText marks the
 * object changed, and save writes the document back, turned into UTF-16 again when the file was
 * read that way.
 */
#include "common/language/LanguageFile.h"

#include "common/language/ProfileStorage.h"

namespace kavex::language {

LanguageFile::LanguageFile(QString path, std::optional<Utf16Text> utf16, CodePage codePage, ProfileDocument document,
                           bool writable)
    : path_(std::move(path)),
      utf16_(utf16),
      codePage_(std::move(codePage)),
      document_(std::move(document)),
      writable_(writable)
{
}

LanguageFile LanguageFile::load(const QString& path)
{
    const std::optional<std::string> bytes = readProfileBytes(path);
    // A missing or unreadable file is parsed as empty content, so the document starts with no
    // lines.
    const std::string_view content = bytes ? std::string_view(*bytes) : std::string_view();
    const std::optional<Utf16Text> utf16 = Utf16Text::detect(content);
    const std::string text = utf16 ? utf16->toUtf8(content) : std::string(content);
    // The file is writable only when turning the UTF-8 text back gives exactly the bytes that were
    // read.
    const bool comesBackWhole = !utf16 || utf16->fromUtf8(text) == content;
    return LanguageFile(path, utf16, CodePage::forFile(path, text), ProfileDocument(text),
                        bytes.has_value() && comesBackWhole && isReplaceable(path));
}

QStringList LanguageFile::decoded(const std::vector<std::string>& names) const
{
    QStringList result;
    result.reserve(static_cast<qsizetype>(names.size()));
    for (const std::string& name : names)
        result.append(codePage_.decode(name));
    return result;
}

QStringList LanguageFile::sectionNames() const
{
    return decoded(document_.sectionNames());
}

QStringList LanguageFile::keyNames(const QString& section) const
{
    return decoded(document_.keyNames(codePage_.encode(section)));
}

bool LanguageFile::hasKey(const QString& section, const QString& key) const
{
    return document_.hasKey(codePage_.encode(section), codePage_.encode(key));
}

QString LanguageFile::text(const QString& section, const QString& key, const QString& def) const
{
    return codePage_.decode(document_.read(codePage_.encode(section), codePage_.encode(key), codePage_.encode(def)));
}

bool LanguageFile::setText(const QString& section, const QString& key, const QString& value)
{
    if (!document_.write(codePage_.encode(section), codePage_.encode(key), codePage_.encode(value)))
        return false;
    changed_ = true;
    return true;
}

bool LanguageFile::save()
{
    // With nothing changed there is no write, so an unchanged file is never touched and save
    // reports success.
    if (!changed_)
        return true;
    const std::string text = document_.bytes();
    if (!storeProfileBytes(path_, utf16_ ? utf16_->fromUtf8(text) : text))
        return false;
    // Cleared only after a successful store, so a failed save can be tried again.
    changed_ = false;
    return true;
}

}  // namespace kavex::language
