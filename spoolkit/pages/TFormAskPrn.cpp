#include "spoolkit/pages/TFormAskPrn.h"

namespace kavex::spoolkit {

TFormAskPrn::TFormAskPrn(const SpoolkitServices& services, WizardPages& pages, QWidget* parent)
    : QDialog(parent)
    , m_services(services)
    , m_pages(pages)
{
    setObjectName(QStringLiteral("FormAskPrn"));
    setWindowTitle(QStringLiteral("Printer Setting"));
}

}  // namespace kavex::spoolkit
