/*
 * Checks one language file in three passes and fills a LanguageFileReport. Each raw value is
 * decoded in the file's code page and flagged when it holds a replacement character or does not
 * encode back to its bytes. Each section and key is then matched against the windows that exist
 * now and their components. Last, a copy in a temporary folder is opened by a TLngINISupp, and
 * every "Section/Key" entry that opening adds to the copy is reported as missing.
 */
#include "common/language/tests/LanguageFileCheck.h"

#include "common/language/CodePage.h"
#include "common/language/ComponentKinds.h"
#include "common/language/LanguageFile.h"
#include "common/language/LanguageWindows.h"
#include "common/language/LngINISuppState.h"
#include "common/language/ProfileDocument.h"
#include "common/language/ProfileStorage.h"
#include "common/language/TLngINISupp.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStatusBar>
#include <QTemporaryDir>

#include <algorithm>

namespace kavex::language::testing {

namespace {

// Sections that hold no window's captions, so they are never matched against windows.
const QStringList kOtherSections = {QStringLiteral("Language"), QStringLiteral("Messages")};

// Entries read "Section/Key"; because they go into a set, a key listed twice in one section counts
// once.
QSet<QString> entriesOf(const LanguageFile& file)
{
    QSet<QString> entries;
    for (const QString& section : file.sectionNames()) {
        for (const QString& key : file.keyNames(section))
            entries.insert(section + u'/' + key);
    }
    return entries;
}

// The keys each window answers to, by window name.
QHash<QString, QSet<QString>> windowKeys()
{
    QHash<QString, QSet<QString>> keys;
    for (const QWidget* window : languageWindows()) {
        QSet<QString>& names = keys[window->objectName()];
        for (const QObject* component : componentsOf(*window)) {
            const std::optional<ComponentKind> kind = componentKind(*component);
            // A status bar answers to one key per panel rather than to its own name: with two
            // panels, StatusBar1 gives StatusBar1.Panels[0] and StatusBar1.Panels[1]. Components
            // without a kind add no key.
            if (kind != ComponentKind::StatusBar) {
                if (kind)
                    names.insert(component->objectName());
                continue;
            }
            const qsizetype panels = statusPanelTexts(static_cast<const QStatusBar&>(*component)).size();
            for (qsizetype panel = 0; panel < panels; ++panel)
                names.insert(component->objectName() + QStringLiteral(".Panels[%1]").arg(panel));
        }
    }
    return keys;
}

std::vector<std::string> sorted(const QSet<QString>& entries)
{
    std::vector<std::string> list;
    for (const QString& entry : entries)
        list.push_back(entry.toStdString());
    std::sort(list.begin(), list.end());
    return list;
}

}  // namespace

LanguageFileReport checkLanguageFile(const QString& path)
{
    LanguageFileReport report;
    // A file that cannot be read is checked as empty, so it yields no bad texts.
    const std::string bytes = readProfileBytes(path).value_or(std::string());
    const ProfileDocument document(bytes);
    // The code page is chosen from both the path and the bytes, so it matches what loading the
    // file would use.
    const CodePage codePage = CodePage::forFile(path, bytes);
    report.codePage = codePage.name();
    for (const std::string& section : document.sectionNames()) {
        for (const std::string& key : document.keyNames(section)) {
            const std::string raw(document.value(section, key).value_or(std::string_view()));
            const QString text = codePage.decode(raw);
            // The raw bytes are compared, so a value that decodes but encodes to other bytes is
            // caught too.
            if (text.contains(QChar::ReplacementCharacter) || codePage.encode(text) != raw)
                report.badTexts.push_back(section + '/' + key);
        }
    }

    const LanguageFile original = LanguageFile::load(path);
    const QHash<QString, QSet<QString>> windows = windowKeys();
    for (const QString& section : original.sectionNames()) {
        if (kOtherSections.contains(section))
            continue;
        const auto window = windows.constFind(section);
        // A section with no window is reported once by its name alone, and its keys are not
        // checked one by one.
        if (window == windows.constEnd()) {
            report.unknown.push_back(section.toStdString());
            continue;
        }
        for (const QString& key : original.keyNames(section)) {
            // QSet::contains compares case-sensitively, so a key spelled in another case than the
            // object name is reported.
            if (!window->contains(key))
                report.unknown.push_back((section + u'/' + key).toStdString());
        }
    }

    QTemporaryDir folder;
    const QString copy = folder.filePath(QFileInfo(path).fileName());
    // Working on a copy leaves the checked file untouched; the owner gets write permission on it,
    // since a copied file may keep the source's read-only bits.
    QFile::copy(path, copy);
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    LngINISuppState state;
    TLngINISupp component(nullptr, state, folder.path());
    component.SetFileName(copy);
    component.Open();
    // The set difference keeps only the entries the open added; sorting gives a stable order to
    // compare in tests.
    report.missing = sorted(entriesOf(LanguageFile::load(copy)) - entriesOf(original));
    return report;
}

}  // namespace kavex::language::testing
