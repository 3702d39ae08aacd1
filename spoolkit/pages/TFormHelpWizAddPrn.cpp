#include "spoolkit/pages/TFormHelpWizAddPrn.h"

namespace kavex::spoolkit {

TFormHelpWizAddPrn::TFormHelpWizAddPrn(const SpoolkitServices& services, WizardPages& pages, QWidget* parent)
    : QDialog(parent)
    , m_services(services)
    , m_pages(pages)
{
    setObjectName(QStringLiteral("FormHelpWizAddPrn"));
    setWindowTitle(QStringLiteral("Install from the Add Spoolkit"));
}

}  // namespace kavex::spoolkit
