#include "spoolkit/pages/TFormHelpInstPrn.h"

namespace kavex::spoolkit {

TFormHelpInstPrn::TFormHelpInstPrn(const SpoolkitServices& services, WizardPages& pages, QWidget* parent)
    : QDialog(parent)
    , m_services(services)
    , m_pages(pages)
{
    setObjectName(QStringLiteral("FormHelpInstPrn"));
    setWindowTitle(QStringLiteral("How to install my printer driver"));
}

}  // namespace kavex::spoolkit
