#include "common/language/LanguageFile.h"

#include "common/language/ProfileStorage.h"

namespace kavex::language {

LanguageFile::LanguageFile(QString path, CodePage codePage, ProfileDocument document, bool writable)
    : path_(std::move(path)), codePage_(std::move(codePage)), document_(std::move(document)), writable_(writable)
{
}

LanguageFile LanguageFile::load(const QString& path)
{
    const std::optional<std::string> bytes = readProfileBytes(path);
    const std::string_view content = bytes ? std::string_view(*bytes) : std::string_view();
    return LanguageFile(path, CodePage::forFile(path, content), ProfileDocument(content),
                        bytes.has_value() && isReplaceable(path));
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
    if (!changed_)
        return true;
    if (!storeProfileBytes(path_, document_.bytes()))
        return false;
    changed_ = false;
    return true;
}

}  // namespace kavex::language
