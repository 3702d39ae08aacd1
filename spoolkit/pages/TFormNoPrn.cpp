#include "spoolkit/pages/TFormNoPrn.h"

namespace kavex::spoolkit {

TFormNoPrn::TFormNoPrn(const SpoolkitServices& services, WizardPages& pages, QWidget* parent)
    : QDialog(parent)
    , m_services(services)
    , m_pages(pages)
{
    setObjectName(QStringLiteral("FormNoPrn"));
    setWindowTitle(QStringLiteral("Printer Setting not found"));
}

}  // namespace kavex::spoolkit
