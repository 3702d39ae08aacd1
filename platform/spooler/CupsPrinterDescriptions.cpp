/*
 * Builds the desktop view of each spooler record, in record order: the shown name, the model name
 * used for matching, and whether the queue writes files. Shown names that repeat get the queue
 * name appended.
 */
#include "platform/spooler/CupsPrinterDescriptions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace kavex::spooler {
namespace {

constexpr std::array<std::string_view, 2> kFileWritingSchemes{"cups-pdf:", "file:"};

bool writesFiles(const std::string& port)
{
    return std::any_of(kFileWritingSchemes.begin(), kFileWritingSchemes.end(), [&](std::string_view scheme) {
        return port.size() >= scheme.size() &&
               std::equal(scheme.begin(), scheme.end(), port.begin(),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    });
}

std::string modelNameOf(const PrinterInfo2& printer)
{
    if (!printer.pDriverName.empty())
        return printer.pDriverName;
    if (!printer.pComment.empty())
        return printer.pComment;
    std::string spaced = printer.pPrinterName;
    // Example: "Brother_HL-2040" becomes "Brother HL 2040".
    std::replace_if(spaced.begin(), spaced.end(), [](char c) { return c == '_' || c == '-'; }, ' ');
    return spaced;
}

std::string descriptionOf(const PrinterInfo2& printer)
{
    return printer.pComment.empty() ? printer.pPrinterName : printer.pComment;
}

}  // namespace

std::vector<PrinterDescription> describeCupsPrinters(const std::vector<PrinterInfo2>& printers)
{
    std::vector<PrinterDescription> descriptions;
    for (const PrinterInfo2& printer : printers) {
        std::string shown = descriptionOf(printer);
        // The count includes the record itself. Queues "a" and "b" both described "Office" show as
        // "Office (a)" and "Office (b)"; a queue named "Office" with no description is counted
        // with them but stays "Office".
        const auto sameDescription = std::count_if(printers.begin(), printers.end(), [&](const PrinterInfo2& other) {
            return descriptionOf(other) == shown;
        });
        if (sameDescription > 1 && shown != printer.pPrinterName)
            shown += " (" + printer.pPrinterName + ")";
        descriptions.push_back({std::move(shown), modelNameOf(printer), writesFiles(printer.pPortName)});
    }
    return descriptions;
}

}  // namespace kavex::spooler
