#include "spoolkit/resources/Pictures.h"

#include "common/pictures/PictureDrawings.h"

#include <QString>

namespace kavex::spoolkit {
namespace {

const QString kPictures = QStringLiteral(":/spoolkit/pictures/");

QString folderOf(Picture picture)
{
    switch (picture) {
    case Picture::ServerPicture: return QStringLiteral("server");
    case Picture::HelpGlyph: return QStringLiteral("glyph-help");
    case Picture::MoreGlyph: return QStringLiteral("glyph-more");
    case Picture::WarningGlyph: return QStringLiteral("glyph-warning");
    case Picture::RefreshGlyph: return QStringLiteral("glyph-refresh");
    case Picture::ProgramIcon: return QStringLiteral("spoolkit");
    }
    return {};
}

}  // namespace

QIcon loadPicture(Picture picture)
{
    return pictures::iconOfDrawings(kPictures + folderOf(picture));
}

QPixmap pageStrip()
{
    return pictures::readDrawing(kPictures + QStringLiteral("page-strip/339.png")).copy(0, 0, 150, 339);
}

}  // namespace kavex::spoolkit
