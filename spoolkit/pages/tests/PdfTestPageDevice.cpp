/*
 * Implements a test page device that logs where each page goes and keeps a successful print as a
 * copy in one PDF file, plus a helper that reads a PDF's text through pdftotext.
 */
#include "spoolkit/pages/tests/PdfTestPageDevice.h"

#include <QProcess>

#include <stdexcept>

namespace kavex::spoolkit::testing {

PdfTestPageDevice::PdfTestPageDevice(std::filesystem::path file)
    : pdf(std::move(file))
{
}

ChosenPrinter PdfTestPageDevice::choosePrinter(QWidget* /*owner*/)
{
    // The dialog is logged before it chooses: with dialogQueue set it returns that queue and no
    // file, otherwise no queue and the pdf path.
    printers.append(QStringLiteral("(print dialog)"));
    if (dialogQueue)
        return {*dialogQueue, QString(), 1};
    return {QString(), QString::fromStdString(pdf.string()), 1};
}

win32::LONG PdfTestPageDevice::print(const QString& queue, const std::filesystem::path& file, int /*copies*/)
{
    printers.append(queue);
    // Only a successful answer copies the page over pdf; a failing answer leaves the file as it
    // was.
    if (answer == win32::ERROR_SUCCESS)
        std::filesystem::copy_file(file, pdf, std::filesystem::copy_options::overwrite_existing);
    return answer;
}

QString pdfText(const std::filesystem::path& pdf)
{
    QProcess reader;
    reader.start(QStringLiteral(PAGES_PDFTOTEXT), {QString::fromStdString(pdf.string()), QStringLiteral("-")});
    // A run that does not finish within waitForFinished's default wait, or that exits with a
    // non-zero code, throws rather than returning partial text.
    if (!reader.waitForFinished() || reader.exitCode() != 0)
        throw std::runtime_error("pdftotext cannot read " + pdf.string());
    // A reader sees the letters of a ligature; pdftotext gives the ligature.
    return QString::fromUtf8(reader.readAllStandardOutput())
        .replace(QChar(0xFB01), QStringLiteral("fi"))
        .replace(QChar(0xFB02), QStringLiteral("fl"));
}

}  // namespace kavex::spoolkit::testing
