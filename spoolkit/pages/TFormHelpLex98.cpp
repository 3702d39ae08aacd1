#include "spoolkit/pages/TFormHelpLex98.h"

namespace kavex::spoolkit {

TFormHelpLex98::TFormHelpLex98(const SpoolkitServices& services, WizardPages& pages, QWidget* parent)
    : QDialog(parent)
    , m_services(services)
    , m_pages(pages)
{
    setObjectName(QStringLiteral("FormHelpLex98"));
    setWindowTitle(QStringLiteral("Information for Windows 98 user"));
}

}  // namespace kavex::spoolkit
