/*
 * Maps each Picture to a folder under the Qt resource prefix and loads that folder as an icon.
 * pageStrip takes the left 150 × 339 part of a square page-strip drawing, rendered at the
 * application's device pixel ratio. It needs a running QGuiApplication for that ratio.
 */
#include "spoolkit/resources/Pictures.h"

#include "platform/ui/ResourceIcon.h"

#include <QGuiApplication>
#include <QString>

namespace kavex::spoolkit {
namespace {

const QString kPictures = QStringLiteral(":/spoolkit/pictures/");

// A value not listed gives an empty name, so the prefix folder itself is loaded.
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
    return ui::iconFromFolder(kPictures + folderOf(picture));
}

QPixmap pageStrip()
{
    // The strip is drawn in the left part of a square, at the screens' scale.
    constexpr QSize kStrip(150, 339);
    const qreal ratio = qApp->devicePixelRatio();
    const QIcon drawings = ui::iconFromFolder(kPictures + QStringLiteral("page-strip"));
    // Worked example at ratio 2: a 339 × 339 square is drawn as 678 × 678 device pixels, and the
    // copy keeps the top-left 300 × 678. Setting the ratio makes that 150 × 339 logical pixels
    // again.
    QPixmap square = drawings.pixmap(QSize(kStrip.height(), kStrip.height()), ratio);
    QPixmap strip = square.copy(QRect(QPoint(0, 0), kStrip * ratio));
    strip.setDevicePixelRatio(ratio);
    return strip;
}

}  // namespace kavex::spoolkit
