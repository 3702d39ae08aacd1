/*
 * Maps each wizard picture to a resource path made of a folder and the pixel size it is drawn at,
 * then loads it with ui::pictureFromFile. For example, Banner becomes
 * ":/spoolkit/pages/pictures/banner/256.png". Each call loads the file again.
 */
#include "spoolkit/pages/WizardPictures.h"

#include "platform/ui/ResourceIcon.h"

#include <QString>

namespace kavex::spoolkit {
namespace {

// Each picture is drawn at the one size the pages use it at.
QString fileOf(WizardPicture picture)
{
    switch (picture) {
    case WizardPicture::Header: return QStringLiteral("header/40");
    case WizardPicture::Banner: return QStringLiteral("banner/256");
    case WizardPicture::TestPrinter: return QStringLiteral("testprinter/512");
    case WizardPicture::LocalPrinter: return QStringLiteral("localprinter/96");
    case WizardPicture::PortList: return QStringLiteral("portlist/96");
    case WizardPicture::NoPrinter: return QStringLiteral("noprinter/96");
    case WizardPicture::NetworkError: return QStringLiteral("neterror/96");
    case WizardPicture::Bidirectional: return QStringLiteral("bidirectional/96");
    case WizardPicture::UtilityError: return QStringLiteral("utilityerror/96");
    }
    // Reached only for a value outside the listed cases; the path then has no folder or size.
    return {};
}

}  // namespace

QPixmap wizardPicture(WizardPicture picture)
{
    return ui::pictureFromFile(QStringLiteral(":/spoolkit/pages/pictures/") + fileOf(picture) + QStringLiteral(".png"));
}

}  // namespace kavex::spoolkit
