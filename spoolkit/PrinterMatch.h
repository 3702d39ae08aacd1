#pragma once
// How the wizard pairs the print server's printer with the printers of the
// PC: by the first word of the names (the manufacturer) and by the model
// number hidden in them. The search page uses it to choose its next page, the
// redirection page to propose a printer.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kavex::spoolkit {

// Upper-cases the letters a to z in place, nothing else; returns the length.
std::size_t UpperStr(std::string& text);

// The model number of a printer name: the first run of two or more digits,
// read with its first digit as the units ("Z34" gives 43, "1200" gives 21,
// as does "12"); 0 without such a run. Unsigned 32-bit arithmetic.
std::uint32_t modelNumber(std::string_view name);

// 1 when the model numbers of the two names differ, 0 when they are equal.
int FindModel(std::string_view model_pc, std::string_view model_vyro);

// A PC printer as the matching sees it. On Windows all of it is the
// printer's name; a CUPS queue's make and model are in its driver's name.
struct PrinterCandidate
{
    std::string name;        // what a proposal names
    std::string modelName;   // where the make and model are read from
    bool isVirtual = false;  // writes files: no default proposal while a real printer exists
};

// Whether a PC printer is of the server printer's make: the server's first
// word contains the PC's (upper-cased), or the server's says HEWLETT where
// the PC's says HP. Never for a server printer text of 2 characters or less
// (characters, not bytes: the texts are UTF-8).
bool sameManufacturer(std::string_view modelName, std::string_view serverPrinter);

// Whether some PC printer is of the server printer's make and model.
bool hasMatchingPrinter(const std::vector<PrinterCandidate>& printers, std::string_view serverPrinter);

// The printer to propose: the first of the server's make and model; failing
// that, the last of its make; failing that, the first one that prints on
// paper, or the first one when none does. "" without printers.
std::string proposePrinter(const std::vector<PrinterCandidate>& printers, std::string_view serverPrinter);

// Printers of these makes need a note before the finish page (case matters).
bool needsLexmarkHelp(std::string_view printerName);

}  // namespace kavex::spoolkit
