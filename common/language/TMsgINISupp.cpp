/*
 * Finds message texts in the Messages section of a language file, opening on demand. GetMsg calls
 * Open while the shared Opened flag is clear, loads the file anew and turns quote markers into CR
 * LF line ends. SetFileName places a name in the program's folder; a linked TLngINISupp supplies
 * its name as it is.
 */
#include "common/language/TMsgINISupp.h"

#include "common/language/LanguageFile.h"
#include "platform/ui/SilentAbort.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

namespace kavex::language {

namespace {

constexpr qsizetype kLineBreakMarkerLength = 8;  // the quote and seven more characters

QString joinedLines(QString text)
{
    QString lines;
    // For A"1234567B the result is A, CR LF, B, CR LF: each marker ends a line, and so does the
    // end of the text.
    while (!text.isEmpty()) {
        const qsizetype quote = text.indexOf(u'"');
        if (quote < 0) {
            // Text after the last marker is a line of its own.
            lines += text + QLatin1StringView("\r\n");
            break;
        }
        lines += text.left(quote) + QLatin1StringView("\r\n");
        // min keeps remove within the text when a marker is cut short at the end.
        text.remove(0, std::min(text.size(), quote + kLineBreakMarkerLength));
    }
    return lines;
}

}  // namespace

TMsgINISupp::TMsgINISupp(QObject* owner) : TMsgINISupp(owner, MsgINISuppState::program(), QString()) {}

TMsgINISupp::TMsgINISupp(QObject* owner, MsgINISuppState& state, QString programFolder)
    : QObject(owner), state_(state), programFolder_(std::move(programFolder))
{
}

void TMsgINISupp::SetFileName(const QString& value)
{
    // Either separator ends the folder; with neither, lastIndexOf gives -1 and the whole value is
    // the name.
    const qsizetype folderEnd = std::max(value.lastIndexOf(u'/'), value.lastIndexOf(u'\\'));
    const QString name = value.mid(folderEnd + 1);
    if (name.isEmpty()) {
        fileName_.clear();
        return;
    }
    const QString folder = programFolder_.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder_;
    fileName_ = QDir(folder).filePath(name);
}

void TMsgINISupp::SetLngINISupp(TLngINISupp* link)
{
    lngINISupp_ = link;
    if (link != nullptr)
        fileName_ = link->FileName();
}

void TMsgINISupp::Open()
{
    // A linked component's name is used only when none is set here.
    if (fileName_.isEmpty() && lngINISupp_)
        fileName_ = lngINISupp_->FileName();
    CheckFile(fileName_);
    if (state_.FNP)
        throw ui::SilentAbort();
    state_.Opened = true;
}

void TMsgINISupp::Close()
{
    fileName_.clear();
    state_.Opened = false;
}

void TMsgINISupp::CheckFile(const QString& fileName)
{
    state_.CheckFile(fileName);
}

QString TMsgINISupp::GetMsg(const QString& key)
{
    if (!state_.Opened)
        Open();
    const QString text = LanguageFile::load(fileName_).text(QStringLiteral("Messages"), key, QString());
    return text.contains(u'"') ? joinedLines(text) : text;
}

}  // namespace kavex::language
