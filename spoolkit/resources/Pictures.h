#pragma once
// The pictures of the wizard: the strip at the left of every page, the print
// server, the button glyphs and the program's icon.

#include <QIcon>
#include <QPixmap>

namespace kavex::spoolkit {

enum class Picture {
    ServerPicture,
    HelpGlyph,
    MoreGlyph,
    WarningGlyph,
    RefreshGlyph,
    ProgramIcon,
};

// Drawn for 16 pixels and larger places; QIcon picks the drawing that fits.
QIcon loadPicture(Picture picture);

// The 150 x 339 picture strip of the pages, drawn for the screens' scale.
QPixmap pageStrip();

}  // namespace kavex::spoolkit
