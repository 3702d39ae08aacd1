#include "platform/ui/ResourceIcon.h"

#include <QDir>
#include <QImageReader>

namespace kavex::ui {

QPixmap pictureFromFile(const QString& resourceFile)
{
    // Told that it reads PNG, the reader uses Qt's own PNG reader. Left to
    // find out, it loads every image format plugin of the system (and the
    // libraries behind them) to ask each whether it knows the file.
    QImageReader reader(resourceFile, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QIcon iconFromFolder(const QString& resourceFolder)
{
    const QDir folder(resourceFolder);
    QIcon icon;
    for (const QString& file : folder.entryList(QDir::Files))
        icon.addPixmap(pictureFromFile(folder.filePath(file)));
    return icon;
}

}  // namespace kavex::ui
