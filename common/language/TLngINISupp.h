#pragma once
// Applies a language file to every window of the program: each component that
// the file names shows the file's text, and each caption the file lacks is
// added to it, so that the file grows into a complete list of everything
// there is to translate. Component kinds: ComponentKinds.h; windows and
// components: LanguageWindows.h.
//
// Open, Read and Save end in kavex::ui::SilentAbort when FileName is empty.
// Nothing here shows a message; a file that cannot be read or written leaves
// the captions, and the file, as they are.

#include "common/language/LngINISuppState.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

namespace kavex::language {

class LanguageFile;

class TLngINISupp : public QObject {
    Q_OBJECT

public:
    // The program's shared state; language menus list the program's folder.
    explicit TLngINISupp(QObject* owner = nullptr);
    TLngINISupp(QObject* owner, LngINISuppState& state, QString programFolder);
    ~TLngINISupp() override;

    const QString& FileName() const { return fileName_; }
    void SetFileName(const QString& fileName) { fileName_ = fileName; }  // a full path
    QMenuBar* Menu() const { return menu_; }
    void SetMenu(QMenuBar* menu) { menu_ = menu; }
    QMenu* PopupMenu() const { return popupMenu_; }
    void SetPMenu(QMenu* menu) { popupMenu_ = menu; }

    // Adds the missing captions, applies the file, and builds the language
    // menus of Menu and PopupMenu once per program run.
    void Open();
    // Open without the language menus.
    void Read();
    // Writes every caption the windows show into the file, replacing what it holds.
    void Save();
    // Forgets the file name; the captions stay.
    void Close();

    void CheckFile(const QString& fileName);
    // Writes the caption when the section lacks the key, or always while VV is
    // set; never to a missing or read-only file.
    void VerifyValue(const QString& section, const QString& key, const QString& value);
    void FindCaptions();
    void ReadCaptions();
    void FindLngFilesM();
    void FindLngFilesP();
    void MenuOnClick(QAction* item);
    void PMenuOnClick(QAction* item);

private:
    void checkFileName();
    void verifyValueIn(LanguageFile& file, const QString& section, const QString& key, const QString& value) const;
    void findCaptionsIn(LanguageFile& file) const;
    void readCaptionsFrom(const LanguageFile& file) const;
    std::unique_ptr<QMenu> createLanguageMenu(const QString& menuName, const QString& itemPrefix,
                                              void (TLngINISupp::*onClick)(QAction*));
    QString programFolder() const;

    LngINISuppState& state_;
    QString programFolder_;
    QString fileName_;
    QPointer<QMenuBar> menu_;
    QPointer<QMenu> popupMenu_;
    // The generated "Language" menus belong to this component, not to a window.
    std::unique_ptr<QMenu> languageMenu_;
    std::unique_ptr<QMenu> popupLanguageMenu_;
};

}  // namespace kavex::language
