#include "spoolkit/pages/TFormHelpCDAddPrn.h"

namespace kavex::spoolkit {

TFormHelpCDAddPrn::TFormHelpCDAddPrn(const SpoolkitServices& services, WizardPages& pages, QWidget* parent)
    : QDialog(parent)
    , m_services(services)
    , m_pages(pages)
{
    setObjectName(QStringLiteral("FormHelpCDAddPrn"));
    setWindowTitle(QStringLiteral("Install from the CD came along with your printer"));
}

}  // namespace kavex::spoolkit
