#pragma once
// A language file as the language components use it: a profile file read
// once from disk, its names and values converted with the file's code page
// (CodePage.h; UTF-16 files: Utf16Text.h). Lines it adds are written in the
// encoding the file was read in.
// Load one for each call that must see the file as it is now, or one for a
// pass over all windows, which then writes the file once at its end.

#include "common/language/CodePage.h"
#include "common/language/ProfileDocument.h"
#include "common/language/Utf16Text.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kavex::language {

class LanguageFile {
public:
    // A missing or unreadable file loads as an empty one.
    static LanguageFile load(const QString& path);

    const QString& path() const { return path_; }
    const CodePage& codePage() const { return codePage_; }

    // Whether the file was there when loaded and could be replaced (see
    // isReplaceable in ProfileStorage.h), and whether writing it back keeps
    // every byte it held (a UTF-16 file with bytes that are not UTF-16 does
    // not): the language components write only to such files.
    bool isWritable() const { return writable_; }

    QStringList sectionNames() const;
    QStringList keyNames(const QString& section) const;
    bool hasKey(const QString& section, const QString& key) const;
    // At most 2047 bytes of the value; def when the key is missing.
    QString text(const QString& section, const QString& key, const QString& def) const;

    // Changes the loaded file only; save() writes it. False for names that
    // cannot be written (see ProfileDocument::write).
    bool setText(const QString& section, const QString& key, const QString& value);

    // Writes the file when setText changed it. False when that write failed;
    // the file on disk is then as it was.
    bool save();

private:
    LanguageFile(QString path, std::optional<Utf16Text> utf16, CodePage codePage, ProfileDocument document,
                 bool writable);
    QStringList decoded(const std::vector<std::string>& names) const;

    QString path_;
    // Set for a UTF-16 file: the document then holds its text as UTF-8.
    std::optional<Utf16Text> utf16_;
    CodePage codePage_;
    ProfileDocument document_;
    bool writable_;
    bool changed_ = false;
};

}  // namespace kavex::language
