#pragma once

#include <QIcon>
#include <QString>

namespace kavex::ui {

// The pictures are compiled in as one folder per picture holding a PNG for
// each drawn size (cmake/KavexPictures.cmake); the icon has them all and
// picks the one that fits the screen.
QIcon iconFromFolder(const QString& resourceFolder);

}  // namespace kavex::ui
