#include "spoolkit/pages/TFormHelpNetError.h"

namespace kavex::spoolkit {

TFormHelpNetError::TFormHelpNetError(const SpoolkitServices& services, WizardPages& pages, QWidget* parent)
    : QDialog(parent)
    , m_services(services)
    , m_pages(pages)
{
    setObjectName(QStringLiteral("FormHelpNetError"));
    setWindowTitle(QStringLiteral("Network Setting Error"));
}

}  // namespace kavex::spoolkit
