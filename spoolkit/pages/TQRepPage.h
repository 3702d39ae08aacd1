#pragma once
// The test page: one fixed A4 page that is printed, never shown. Its fields
// are filled by the finish page before it prints.

#include "platform/win32/Win32Types.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QPainter;

namespace kavex::spooler {
class Spooler;
}

namespace kavex::spoolkit {

struct SpoolkitServices;
struct WizardPages;
class TestPageDevice;

// What became of a test page.
struct TestPagePrinting
{
    enum class Outcome {
        Printed,             // in the file, or taken by the print system
        PrinterNotOpened,    // no such printer, or no file to write
        PrinterStopped,      // the queue holds its jobs
        PrinterRejectsJobs,  // the queue takes no jobs
        JobNotTaken,         // the print system refused the job: error says why
    };
    Outcome outcome = Outcome::Printed;
    QString printer;  // the queue, or the file
    win32::LONG error = win32::ERROR_SUCCESS;
};

class TQRepPage : public QWidget
{
    Q_OBJECT

public:
    // The services and the record of pages must outlive the page.
    TQRepPage(const SpoolkitServices& services, WizardPages& pages, QWidget* parent = nullptr);
    ~TQRepPage() override;

    // Prints the page on the queue of that name, or on the printer the user
    // picks in the print dialog (owned by dialogOwner) when there is none. A
    // queue that is stopped or rejects jobs gets no job.
    TestPagePrinting Print(const std::optional<QString>& queue, QWidget* dialogOwner);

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
    // Lays the page out into a PDF file; false when the file cannot be written.
    bool render(const QString& pdf) const;
    // Why the queue cannot print now, if it cannot.
    std::optional<TestPagePrinting::Outcome> refusalOf(const QString& queue) const;

    spooler::Spooler& m_spooler;
    // The system's printers, unless the services name another device.
    std::unique_ptr<TestPageDevice> m_systemDevice;
    TestPageDevice& m_device;
};

}  // namespace kavex::spoolkit
