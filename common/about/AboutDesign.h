#pragma once
// What differs between the About boxes of the two programs: texts, fonts,
// the places of the copyright and version labels, where the box opens and
// the program's icon.

#include <QFont>
#include <QIcon>
#include <QPoint>
#include <QRect>
#include <QString>

namespace kavex::about {

enum class AboutPlacement { ScreenCentre, MainWindowCentre };

struct AboutDesign {
    QString caption;
    QString title;  // Label1
    QFont titleFont;
    QFont dialogFont;
    QRect copyrightGeometry;  // Label2
    QFont copyrightFont;
    QPoint versionPosition;  // LabAppVer
    QFont versionFont;
    AboutPlacement placement = AboutPlacement::ScreenCentre;
    QIcon programIcon;  // left empty here: each program brings its own

    static AboutDesign discovery();
    static AboutDesign spoolkit();
};

}  // namespace kavex::about
