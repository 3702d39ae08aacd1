#include "platform/ui/ResourceIcon.h"

#include <QDir>

namespace kavex::ui {

QIcon iconFromFolder(const QString& resourceFolder)
{
    const QDir folder(resourceFolder);
    QIcon icon;
    for (const QString& file : folder.entryList(QDir::Files))
        icon.addFile(folder.filePath(file));
    return icon;
}

}  // namespace kavex::ui
