#pragma once
// Keeps the test page in a PDF file and remembers how its printer was found.

#include "spoolkit/pages/TestPageDevice.h"

#include <QString>
#include <QStringList>

#include <filesystem>
#include <optional>

namespace kavex::spoolkit::testing {

class PdfTestPageDevice : public TestPageDevice
{
public:
    explicit PdfTestPageDevice(std::filesystem::path pdf);

    ChosenPrinter choosePrinter(QWidget* owner) override;
    win32::LONG print(const QString& queue, const std::filesystem::path& file, int copies) override;

    // Each page printed: the queue's name, or "(print dialog)".
    QStringList printers;
    std::filesystem::path pdf;
    // What print answers.
    win32::LONG answer = win32::ERROR_SUCCESS;
    // The queue the print dialog leaves; nothing: the dialog prints into pdf.
    std::optional<QString> dialogQueue;
};

// The text pdftotext reads from the file.
QString pdfText(const std::filesystem::path& pdf);

}  // namespace kavex::spoolkit::testing
