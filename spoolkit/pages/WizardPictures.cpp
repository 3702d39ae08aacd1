#include "spoolkit/pages/WizardPictures.h"

#include <QString>

namespace kavex::spoolkit {
namespace {

QString fileOf(WizardPicture picture)
{
    switch (picture) {
    case WizardPicture::Header: return QStringLiteral("header");
    case WizardPicture::Banner: return QStringLiteral("banner");
    case WizardPicture::TestPrinter: return QStringLiteral("testprinter");
    case WizardPicture::LocalPrinter: return QStringLiteral("localprinter");
    case WizardPicture::PortList: return QStringLiteral("portlist");
    case WizardPicture::NoPrinter: return QStringLiteral("noprinter");
    case WizardPicture::NetworkError: return QStringLiteral("neterror");
    case WizardPicture::Bidirectional: return QStringLiteral("bidirectional");
    case WizardPicture::UtilityError: return QStringLiteral("utilityerror");
    }
    return {};
}

}  // namespace

QPixmap wizardPicture(WizardPicture picture)
{
    return QPixmap(QStringLiteral(":/spoolkit/pages/pictures/") + fileOf(picture) + QStringLiteral(".png"));
}

}  // namespace kavex::spoolkit
