#pragma once
// Sends the test page into a PDF file and remembers how its printer was found.

#include "spoolkit/pages/TestPageDevice.h"

#include <QString>
#include <QStringList>

#include <filesystem>

namespace kavex::spoolkit::testing {

class PdfTestPageDevice : public TestPageDevice
{
public:
    explicit PdfTestPageDevice(std::filesystem::path pdf);

    void selectPrinter(QPrinter& printer, const QString& queue) override;
    void choosePrinter(QPrinter& printer, QWidget* owner) override;

    // Each page printed: the queue's name, or "(print dialog)".
    QStringList printers;
    std::filesystem::path pdf;
};

// The text pdftotext reads from the file.
QString pdfText(const std::filesystem::path& pdf);

}  // namespace kavex::spoolkit::testing
