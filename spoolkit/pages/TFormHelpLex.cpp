#include "spoolkit/pages/TFormHelpLex.h"

namespace kavex::spoolkit {

TFormHelpLex::TFormHelpLex(const SpoolkitServices& services, WizardPages& pages, QWidget* parent)
    : QDialog(parent)
    , m_services(services)
    , m_pages(pages)
{
    setObjectName(QStringLiteral("FormHelpLex"));
    setWindowTitle(QStringLiteral("Config Your Lexmark Printer"));
}

}  // namespace kavex::spoolkit
