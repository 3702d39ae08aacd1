#pragma once
// The test page on the system's printers: Qt's print dialog to choose one,
// the spooler to print on it, so that a job the print system does not take
// is known.

#include "spoolkit/pages/TestPageDevice.h"

namespace kavex::spooler {
class Spooler;
}
namespace kavex::ui {
class Ui;
}

namespace kavex::spoolkit {

class SystemTestPageDevice : public TestPageDevice
{
public:
    // Both must outlive this object; the print dialog is shown through ui.
    SystemTestPageDevice(ui::Ui& ui, spooler::Spooler& spooler);

    ChosenPrinter choosePrinter(QWidget* owner) override;
    win32::LONG print(const QString& queue, const std::filesystem::path& pdf, int copies) override;

private:
    ui::Ui& m_ui;
    spooler::Spooler& m_spooler;
};

}  // namespace kavex::spoolkit
