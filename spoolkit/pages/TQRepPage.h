#pragma once
// The test page: one fixed A4 page that is printed, never shown. Its fields
// are filled by the finish page before it prints.

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QPainter;
class QPrinter;

namespace kavex::spoolkit {

struct SpoolkitServices;
struct WizardPages;
class TestPageDevice;

class TQRepPage : public QWidget
{
    Q_OBJECT

public:
    // The services and the record of pages must outlive the page.
    TQRepPage(const SpoolkitServices& services, WizardPages& pages, QWidget* parent = nullptr);
    ~TQRepPage() override;

    // Prints the page on the queue of that name, or on the printer the user
    // picks in the print dialog (owned by dialogOwner) when there is none.
    // Whether the job succeeds is not known here.
    void Print(const std::optional<QString>& queue, QWidget* dialogOwner);

    // Lays the page out on painter, whose device is an A4 page inside its
    // margins.
    void paint(QPainter& painter) const;

    // The fields of the page.
    QLabel* QRLblIP = nullptr;
    QLabel* QRLblPrn = nullptr;
    QLabel* QRLblName = nullptr;
    QLabel* LblWizVer = nullptr;
    QLabel* LblDrvVer = nullptr;

private:
    void setUpPage(QPrinter& printer) const;

    // The system's printers, unless the services name another device.
    std::unique_ptr<TestPageDevice> m_systemDevice;
    TestPageDevice& m_device;
};

}  // namespace kavex::spoolkit
