#include "common/pictures/PictureDrawings.h"

#include <QDir>
#include <QImageReader>

namespace kavex::pictures {

QPixmap readDrawing(const QString& file)
{
    // Told that it reads PNG, the reader uses Qt's own PNG reader. Left to
    // find out, it loads every image format plugin of the system (and the
    // libraries behind them) to ask each whether it knows the file.
    QImageReader reader(file, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QIcon iconOfDrawings(const QString& folder)
{
    const QDir drawings(folder);
    QIcon icon;
    for (const QString& file : drawings.entryList(QDir::Files))
        icon.addPixmap(readDrawing(drawings.filePath(file)));
    return icon;
}

}  // namespace kavex::pictures
