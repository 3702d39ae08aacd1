#include "spoolkit/pages/TQRepPage.h"

#include "spoolkit/SpoolkitServices.h"
#include "spoolkit/pages/SystemTestPageDevice.h"

namespace kavex::spoolkit {

TQRepPage::TQRepPage(const SpoolkitServices& services, WizardPages& /*pages*/, QWidget* parent)
    : QWidget(parent)
    , m_systemDevice(std::make_unique<SystemTestPageDevice>(services.ui))
    , m_device(*m_systemDevice)
{
    setObjectName(QStringLiteral("QRepPage"));
    setWindowTitle(QStringLiteral("Test Page"));
}

TQRepPage::~TQRepPage() = default;

}  // namespace kavex::spoolkit
