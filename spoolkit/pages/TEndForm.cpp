#include "spoolkit/pages/TEndForm.h"

namespace kavex::spoolkit {

TEndForm::TEndForm(const SpoolkitServices& services, WizardPages& pages, QWidget* parent)
    : QDialog(parent)
    , m_services(services)
    , m_pages(pages)
{
    setObjectName(QStringLiteral("EndForm"));
    setWindowTitle(QStringLiteral("Setup Completed"));
}

}  // namespace kavex::spoolkit
