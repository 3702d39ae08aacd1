/*
 * Checks describeCupsPrinters on seven queue records: the text shown for each queue, the make and
 * model matched to a driver, and a flag.
 */
#include "platform/spooler/CupsPrinterDescriptions.h"

#include <gtest/gtest.h>

namespace kavex::spooler {
namespace {

// The make and model goes in the driver field and the queue's info goes in the comment field.
PrinterInfo2 queue(const char* name, const char* makeAndModel, const char* info, const char* port)
{
    PrinterInfo2 printer;
    printer.pPrinterName = name;
    printer.pDriverName = makeAndModel;
    printer.pComment = info;
    printer.pPortName = port;
    return printer;
}

TEST(SpoolerCupsDescriptions, ShowTheDescriptionAndMatchTheDriversMakeAndModel)
{
    const std::vector<PrinterInfo2> printers = {
        queue("Brother_HL-2040", "Brother HL-2040 series Foomatic/hl1250", "Brother HL-2040", "usb://Brother/HL-2040"),
        queue("Office", "", "Epson Stylus Photo R300", "IP_192.0.2.7"),
        queue("Canon_i850-2", "", "", "LPT1:"),
        queue("Laser_1", "Generic Office Laser", "Office laser", "IP_192.0.2.8"),
        queue("Laser_2", "Generic Office Laser", "Office laser", "IP_192.0.2.9"),
        queue("PDF", "Generic CUPS-PDF Printer", "PDF", "cups-pdf:/"),
        queue("Files", "Local Raw Printer", "", "FILE:///tmp/out"),
    };
    // The shown text is the info, or the queue name when there is no info; two queues sharing an
    // info get their names in parentheses. The make and model falls back to the info and then to
    // the queue name with separators as spaces: "Canon_i850-2" becomes "Canon i850 2". The flag is
    // true only for the PDF and file queues here.
    const std::vector<PrinterDescription> expected = {
        {"Brother HL-2040", "Brother HL-2040 series Foomatic/hl1250", false},
        {"Epson Stylus Photo R300", "Epson Stylus Photo R300", false},
        {"Canon_i850-2", "Canon i850 2", false},
        {"Office laser (Laser_1)", "Generic Office Laser", false},
        {"Office laser (Laser_2)", "Generic Office Laser", false},
        {"PDF", "Generic CUPS-PDF Printer", true},
        {"Files", "Local Raw Printer", true},
    };
    EXPECT_EQ(describeCupsPrinters(printers), expected);
}

}  // namespace
}  // namespace kavex::spooler
