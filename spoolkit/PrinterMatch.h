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

// Whether a PC printer is of the server printer's make: the server's first
// word contains the PC's (upper-cased), or the server's says HEWLETT where
// the PC's says HP. Never for a server printer text of 2 characters or less.
bool sameManufacturer(std::string_view printerName, std::string_view serverPrinter);

// Whether some PC printer is of the server printer's make and model.
bool hasMatchingPrinter(const std::vector<std::string>& printerNames, std::string_view serverPrinter);

// The printer to propose: the first of the server's make and model; failing
// that, the last of its make; failing that, the first one. "" without printers.
std::string proposePrinter(const std::vector<std::string>& printerNames, std::string_view serverPrinter);

// Printers of these makes need a note before the finish page (case matters).
bool needsLexmarkHelp(std::string_view printerName);

}  // namespace kavex::spoolkit
