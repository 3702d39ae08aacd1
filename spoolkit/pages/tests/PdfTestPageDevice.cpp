#include "spoolkit/pages/tests/PdfTestPageDevice.h"

#include <QPrinter>
#include <QProcess>

#include <stdexcept>

namespace kavex::spoolkit::testing {
namespace {

void aimAtFile(QPrinter& printer, const std::filesystem::path& pdf)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
}

}  // namespace

PdfTestPageDevice::PdfTestPageDevice(std::filesystem::path file)
    : pdf(std::move(file))
{
}

void PdfTestPageDevice::selectPrinter(QPrinter& printer, const QString& queue)
{
    printers.append(queue);
    aimAtFile(printer, pdf);
}

void PdfTestPageDevice::choosePrinter(QPrinter& printer, QWidget* /*owner*/)
{
    printers.append(QStringLiteral("(print dialog)"));
    aimAtFile(printer, pdf);
}

QString pdfText(const std::filesystem::path& pdf)
{
    QProcess reader;
    reader.start(QStringLiteral(PAGES_PDFTOTEXT), {QString::fromStdString(pdf.string()), QStringLiteral("-")});
    if (!reader.waitForFinished() || reader.exitCode() != 0)
        throw std::runtime_error("pdftotext cannot read " + pdf.string());
    // A reader sees the letters of a ligature; pdftotext gives the ligature.
    return QString::fromUtf8(reader.readAllStandardOutput())
        .replace(QChar(0xFB01), QStringLiteral("fi"))
        .replace(QChar(0xFB02), QStringLiteral("fl"));
}

}  // namespace kavex::spoolkit::testing
