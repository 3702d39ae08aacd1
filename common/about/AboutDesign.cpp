/*
 * Builds the two fixed AboutDesign values, one per program, that Tdialog1 takes in its
 * constructor. Each factory fills the texts, fonts, label geometry and placement, and leaves
 * programIcon empty for the caller to set. Every font comes from one helper that applies the
 * family's substitutes, a pixel size and boldness.
 */
#include "common/about/AboutDesign.h"

#include "platform/ui/FontWithSubstitutes.h"

namespace kavex::about {

namespace {

// Sizes are given in pixels, to match the fixed pixel geometry the dialog gives its labels.
QFont designFont(const QString& family, int pixelSize, bool bold = false)
{
    QFont font = ui::fontWithSubstitutes(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Label1 looks the same in both programs.
QFont designTitleFont()
{
    return designFont(QStringLiteral("Arial"), 16, true);
}

}  // namespace

AboutDesign AboutDesign::discovery()
{
    AboutDesign design;
    design.caption = QStringLiteral("About Findwell");
    design.title = QStringLiteral("Findwell");
    design.titleFont = designTitleFont();
    design.dialogFont = designFont(QStringLiteral("MS Sans Serif"), 10);
    design.copyrightGeometry = QRect(27, 60, 230, 30);
    design.copyrightFont = designFont(QStringLiteral("Arial"), 12);
    design.versionPosition = QPoint(103, 96);
    design.versionFont = designFont(QStringLiteral("Arial"), 12);
    design.placement = AboutPlacement::ScreenCentre;
    return design;
}

AboutDesign AboutDesign::spoolkit()
{
    AboutDesign design;
    design.caption = QStringLiteral("About Spoolkit");
    design.title = QStringLiteral("Spoolkit");
    design.titleFont = designTitleFont();
    design.dialogFont = designFont(QStringLiteral("Verdana"), 11);
    design.copyrightGeometry = QRect(24, 55, 235, 39);
    design.copyrightFont = design.dialogFont;
    design.versionPosition = QPoint(100, 96);
    design.versionFont = design.dialogFont;
    design.placement = AboutPlacement::MainWindowCentre;
    return design;
}

}  // namespace kavex::about
