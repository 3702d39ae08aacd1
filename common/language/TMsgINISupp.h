#pragma once
// Looks up message texts, for texts built in code rather than shown by a
// component, in the Messages section of a language file in the program's
// folder. The file is read anew on every lookup.
//
// Open (and GetMsg while closed) ends in kavex::ui::SilentAbort when there is
// no file name.

#include "common/language/MsgINISuppState.h"
#include "common/language/TLngINISupp.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace kavex::language {

class TMsgINISupp : public QObject {
    Q_OBJECT

public:
    // The program's shared state and folder.
    explicit TMsgINISupp(QObject* owner = nullptr);
    TMsgINISupp(QObject* owner, MsgINISuppState& state, QString programFolder);

    const QString& FileName() const { return fileName_; }
    // Keeps only the file-name part of the value and looks for it in the
    // program's folder. A value without a file-name part leaves no file name.
    void SetFileName(const QString& value);
    TLngINISupp* LngINISupp() const { return lngINISupp_; }
    // Links the component and takes over its file name as it is.
    void SetLngINISupp(TLngINISupp* link);
    bool Opened() const { return state_.Opened; }

    void Open();
    void Close();
    void CheckFile(const QString& fileName);

    // The message under key, empty when the file has none. A value holding a
    // double quote is a message of several lines: each line is followed in
    // the file by an eight-character marker that starts with the quote, and
    // comes back followed by CR LF.
    QString GetMsg(const QString& key);

private:
    MsgINISuppState& state_;
    QString programFolder_;
    QString fileName_;
    QPointer<TLngINISupp> lngINISupp_;
};

}  // namespace kavex::language
