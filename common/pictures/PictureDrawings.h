#pragma once
// A picture of the programs is a folder of PNG drawings, one per size, that
// the build renders (cmake/KavexPictures.cmake); QIcon picks the drawing that
// fits the place and the screen.

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace kavex::pictures {

// One PNG drawing, such as ":/spoolkit/pictures/page-strip/339.png"; a null
// pixmap when it cannot be read.
QPixmap readDrawing(const QString& file);

// Every drawing in folder, a resource path such as ":/discovery/pictures/findwell".
QIcon iconOfDrawings(const QString& folder);

}  // namespace kavex::pictures
