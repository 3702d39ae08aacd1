#pragma once
// The test page on the system's printers through Qt's printing support.

#include "spoolkit/pages/TestPageDevice.h"

namespace kavex::ui {
class Ui;
}

namespace kavex::spoolkit {

class SystemTestPageDevice : public TestPageDevice
{
public:
    // The print dialog is shown through ui, which must outlive this object.
    explicit SystemTestPageDevice(ui::Ui& ui);

    void selectPrinter(QPrinter& printer, const QString& queue) override;
    void choosePrinter(QPrinter& printer, QWidget* owner) override;

private:
    ui::Ui& m_ui;
};

}  // namespace kavex::spoolkit
