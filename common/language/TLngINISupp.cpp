/*
 * Runs a language pass between the program's windows and one language file. findCaptionsIn adds to
 * the file the captions it lacks, readCaptionsFrom sets each named component from the file, and
 * Read does both on one LanguageFile. Status bars take one key per panel, "Bar.Panels[n]". The
 * LngINISuppState given at construction (the program's by default) holds VV, MC, PC and the .lng
 * list used while a menu is built, so every component given the same state shares them.
 */
#include "common/language/TLngINISupp.h"

#include "common/language/ComponentKinds.h"
#include "common/language/LanguageFile.h"
#include "common/language/LanguageWindows.h"
#include "platform/ui/SilentAbort.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QMultiHash>
#include <QStatusBar>

namespace kavex::language {

namespace {

// The panel that a status-bar key such as "StatusBar1.Panels[12]" names,
// read from the digits between "[" and "]"; nullopt when they are not there.
std::optional<qsizetype> panelIndex(QStringView key, qsizetype dot)
{
    // For "StatusBar1.Panels[12]" the dot is at 10, '[' at 17 and ']' at 20, so the digits are the
    // two characters "12".
    const qsizetype open = key.indexOf(u'[', dot);
    const qsizetype close = open < 0 ? -1 : key.indexOf(u']', open);
    // This also catches a missing '[' (both -1), a missing ']' and empty brackets "[]".
    if (close <= open + 1)
        return std::nullopt;
    const QStringView digits = key.sliced(open + 1, close - open - 1);
    // Only ASCII digits pass, so a sign or a space gives nullopt.
    if (!std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    const qsizetype panel = digits.toLongLong(&ok);
    return ok ? std::optional<qsizetype>(panel) : std::nullopt;
}

QString panelKey(const QString& barName, qsizetype panel)
{
    return barName + QLatin1StringView(".Panels[") + QString::number(panel) + u']';
}

// Gives one component the value of one key of its window's section.
void applyKey(const LanguageFile& file, const QString& section, const QString& key,
              const QMultiHash<QString, QObject*>& components)
{
    // The value is fetched lazily and at most once per key, only when some component uses it.
    std::optional<QString> value;
    const auto valueOfKey = [&] {
        if (!value)
            value = file.text(section, key, QStringLiteral("ERROR"));
        return *value;
    };
    // Status bars are skipped here: their keys carry a panel suffix and are handled below.
    for (QObject* component : components.values(key)) {
        const std::optional<ComponentKind> kind = componentKind(*component);
        if (kind && *kind != ComponentKind::StatusBar)
            setComponentText(*component, *kind, valueOfKey());
    }
    const qsizetype dot = key.indexOf(u'.');
    if (dot < 0)
        return;
    // The part before the first dot names the bar; components of no kind compare unequal and are
    // skipped too.
    for (QObject* component : components.values(key.left(dot))) {
        if (componentKind(*component) != ComponentKind::StatusBar)
            continue;
        if (const std::optional<qsizetype> panel = panelIndex(key, dot))
            setStatusPanelText(static_cast<QStatusBar&>(*component), *panel, valueOfKey());
    }
}

}  // namespace

TLngINISupp::TLngINISupp(QObject* owner) : TLngINISupp(owner, LngINISuppState::program(), QString()) {}

TLngINISupp::TLngINISupp(QObject* owner, LngINISuppState& state, QString programFolder)
    : QObject(owner), state_(state), programFolder_(std::move(programFolder))
{
}

TLngINISupp::~TLngINISupp() = default;

QString TLngINISupp::programFolder() const
{
    return programFolder_.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder_;
}

void TLngINISupp::checkFileName()
{
    CheckFile(fileName_);
    // When FNP is set after CheckFile, the call stops here before any file is loaded.
    if (state_.FNP)
        throw ui::SilentAbort();
}

void TLngINISupp::Open()
{
    Read();
    // Each menu is built once per shared state, as MC and PC stay set. LngFiles starts empty and
    // is dropped afterwards, so each scan lists the folder anew.
    if (menu_ && !state_.MC) {
        state_.LngFiles.emplace();
        FindLngFilesM();
        state_.LngFiles.reset();
    }
    if (popupMenu_ && !state_.PC) {
        state_.LngFiles.emplace();
        FindLngFilesP();
        state_.LngFiles.reset();
    }
}

void TLngINISupp::Read()
{
    checkFileName();
    // With VV cleared only keys the file lacks are written, so existing translations are kept.
    state_.VV = false;
    // The file as this pass wrote it is the file the captions come from: one
    // read, and at most one write, for the whole pass.
    LanguageFile file = LanguageFile::load(fileName_);
    findCaptionsIn(file);
    readCaptionsFrom(file);
}

void TLngINISupp::Save()
{
    checkFileName();
    state_.FNF = false;
    // VV set makes verifyValueIn overwrite every key, so the file takes the windows' current
    // captions.
    state_.VV = true;
    FindCaptions();
}

void TLngINISupp::Close()
{
    fileName_.clear();
}

void TLngINISupp::CheckFile(const QString& fileName)
{
    state_.CheckFile(fileName);
}

void TLngINISupp::VerifyValue(const QString& section, const QString& key, const QString& value)
{
    LanguageFile file = LanguageFile::load(fileName_);
    verifyValueIn(file, section, key, value);
    file.save();
}

void TLngINISupp::verifyValueIn(LanguageFile& file, const QString& section, const QString& key,
                                const QString& value) const
{
    if (!file.isWritable() || (!state_.VV && file.hasKey(section, key)))
        return;
    file.setText(section, key, value);
}

void TLngINISupp::FindCaptions()
{
    LanguageFile file = LanguageFile::load(fileName_);
    findCaptionsIn(file);
}

void TLngINISupp::findCaptionsIn(LanguageFile& file) const
{
    // Captions are added to the loaded file and written once at the end,
    // instead of one write per caption.
    if (!file.isWritable())
        return;
    for (const QWidget* window : languageWindows()) {
        // Each window's object name is its section and each component's object name is its key.
        const QString section = window->objectName();
        for (const QObject* component : componentsOf(*window)) {
            const std::optional<ComponentKind> kind = componentKind(*component);
            if (!kind)
                continue;
            if (*kind != ComponentKind::StatusBar) {
                verifyValueIn(file, section, component->objectName(), componentText(*component, *kind));
                continue;
            }
            // Each panel gets its own key; panel 0 of "StatusBar1" is "StatusBar1.Panels[0]".
            const QStringList panels = statusPanelTexts(static_cast<const QStatusBar&>(*component));
            for (qsizetype panel = 0; panel < panels.size(); ++panel)
                verifyValueIn(file, section, panelKey(component->objectName(), panel), panels[panel]);
        }
    }
    file.save();
}

void TLngINISupp::ReadCaptions()
{
    readCaptionsFrom(LanguageFile::load(fileName_));
}

void TLngINISupp::readCaptionsFrom(const LanguageFile& file) const
{
    // Components are indexed once by window and name, so each key of the file is a hash lookup. A
    // multi-hash is used because several components may share a name, and windows with the same
    // name share one entry.
    QHash<QString, QMultiHash<QString, QObject*>> componentsByWindow;
    for (const QWidget* window : languageWindows()) {
        QMultiHash<QString, QObject*>& components = componentsByWindow[window->objectName()];
        for (QObject* component : componentsOf(*window))
            components.insert(component->objectName(), component);
    }
    for (const QString& section : file.sectionNames()) {
        // Sections with no window of that name are ignored.
        const auto window = componentsByWindow.constFind(section);
        if (window == componentsByWindow.constEnd())
            continue;
        for (const QString& key : file.keyNames(section))
            applyKey(file, section, key, *window);
    }
}

void TLngINISupp::FindLngFilesM()
{
    if (!menu_)
        return;
    // No prefix on these item names, so an item's object name is its file name without ".lng".
    languageMenu_ = createLanguageMenu(QStringLiteral("LngItem"), QString(), &TLngINISupp::MenuOnClick);
    menu_->addMenu(languageMenu_.get());
    state_.MC = true;
}

void TLngINISupp::FindLngFilesP()
{
    if (!popupMenu_)
        return;
    // Items carry a "P" prefix, which PMenuOnClick strips.
    popupLanguageMenu_ = createLanguageMenu(QStringLiteral("PLngItem"), QStringLiteral("P"), &TLngINISupp::PMenuOnClick);
    popupMenu_->addMenu(popupLanguageMenu_.get());
    state_.PC = true;
}

std::unique_ptr<QMenu> TLngINISupp::createLanguageMenu(const QString& menuName, const QString& itemPrefix,
                                                       void (TLngINISupp::*onClick)(QAction*))
{
    // Open emplaces the list first; this covers a direct call to FindLngFilesM or FindLngFilesP.
    if (!state_.LngFiles)
        state_.LngFiles.emplace();
    const QDir folder(programFolder());
    // Every *.lng file in the program folder is listed, hidden and system ones included, sorted by
    // name. A folder with none gives an empty menu.
    state_.LngFiles->append(folder.entryList({QStringLiteral("*.lng")},
                                             QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive,
                                             QDir::Name));

    auto menu = std::make_unique<QMenu>(QStringLiteral("Language"));
    menu->setObjectName(menuName);
    for (const QString& name : std::as_const(*state_.LngFiles)) {
        const LanguageFile file = LanguageFile::load(folder.filePath(name));
        // The item shows the Language key of the file's [Language] section, or "ERROR" when it has
        // none.
        auto* item = new QAction(file.text(QStringLiteral("Language"), QStringLiteral("Language"),
                                           QStringLiteral("ERROR")),
                                 menu.get());
        // The whole name before ".lng", so that a click finds this file again
        // even when the name holds further dots.
        item->setObjectName(itemPrefix + name.chopped(4));
        // The connection has this as its context, so it ends when the component is destroyed; the
        // item belongs to the menu.
        connect(item, &QAction::triggered, this, [this, item, onClick] { (this->*onClick)(item); });
        menu->addAction(item);
    }
    return menu;
}

void TLngINISupp::MenuOnClick(QAction* item)
{
    // An item named "Deutsch" opens Deutsch.lng in the program folder. Open then applies it
    // without rebuilding the menus, which are already built.
    SetFileName(QDir(programFolder()).filePath(item->objectName() + QLatin1StringView(".lng")));
    Open();
}

void TLngINISupp::PMenuOnClick(QAction* item)
{
    // mid(1) drops the "P" that createLanguageMenu put before the name.
    SetFileName(QDir(programFolder()).filePath(item->objectName().mid(1) + QLatin1StringView(".lng")));
    Open();
}

}  // namespace kavex::language
