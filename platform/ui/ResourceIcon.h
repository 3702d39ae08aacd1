#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace kavex::ui {

// One compiled-in PNG drawing, such as ":/spoolkit/pages/pictures/banner/256.png";
// a null pixmap when it cannot be read.
QPixmap pictureFromFile(const QString& resourceFile);

// The pictures are compiled in as one folder per picture holding a PNG for
// each drawn size (cmake/KavexPictures.cmake); the icon has them all, picks
// the one that fits the screen and decodes it when it is first drawn. Files
// that are no PNG are left out.
QIcon iconFromFolder(const QString& resourceFolder);

}  // namespace kavex::ui
