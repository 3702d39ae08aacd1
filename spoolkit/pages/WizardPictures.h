#pragma once
// The pictures of the wizard's pages and of the test page, drawn as SVG and
// rendered into PNGs when the program is built.

#include <QPixmap>

namespace kavex::spoolkit {

enum class WizardPicture {
    Header,         // the help pages' header strip
    Banner,         // the test page's banner mark
    TestPrinter,    // the test page's picture below its pairs
    LocalPrinter,   // the add-printer dialog with the local printer chosen
    PortList,       // a port list with one port chosen
    NoPrinter,
    NetworkError,
    Bidirectional,  // the printer setting to clear
    UtilityError,   // a printer utility's error box
};

// A null pixmap only if the program was built without its pictures.
QPixmap wizardPicture(WizardPicture picture);

}  // namespace kavex::spoolkit
