#include "spoolkit/pages/TPrnForm.h"

namespace kavex::spoolkit {

TPrnForm::TPrnForm(const SpoolkitServices& services, WizardPages& pages, QWidget* parent)
    : QDialog(parent)
    , m_services(services)
    , m_pages(pages)
{
    setObjectName(QStringLiteral("PrnForm"));
    setWindowTitle(QStringLiteral("Printer Setup"));
}

}  // namespace kavex::spoolkit
