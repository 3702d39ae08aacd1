/*
 * Matches PC printers against the print server's printer text in two tests: sameManufacturer
 * compares the upper-cased first words, and FindModel compares the digit-derived model numbers.
 * hasMatchingPrinter and proposePrinter apply both tests across the candidate list. Upper-casing
 * covers ASCII only, so other bytes pass through unchanged.
 */
#include "spoolkit/PrinterMatch.h"

#include <algorithm>
#include <array>

namespace kavex::spoolkit {
namespace {

// The names are compared from copies of this many characters.
constexpr std::size_t kNameCopyLength = 256;
// A server printer text this short names no printer worth comparing.
constexpr std::size_t kShortestServerPrinter = 3;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Characters of a UTF-8 text: every byte but the continuation bytes.
std::size_t characterCount(std::string_view text)
{
    // Counts the bytes whose top two bits are not 10. For example, the bytes C3 89 31 count as 2
    // characters.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The first blank-separated word of the name's copy, upper-cased.
std::string manufacturerOf(std::string_view name)
{
    std::string word(name.substr(0, std::min(name.size(), kNameCopyLength)));
    // When there is no blank, find returns npos and the whole copy is kept. For example, "hp
    // LaserJet" gives "HP".
    word.resize(std::min(word.find(' '), word.size()));
    UpperStr(word);
    return word;
}

}  // namespace

std::size_t UpperStr(std::string& text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text.size();
}

std::uint32_t modelNumber(std::string_view name)
{
    for (std::size_t start = 0; start < name.size(); ++start) {
        std::size_t end = start;
        while (end < name.size() && isDigit(name[end]))
            ++end;
        if (end - start >= 2) {
            std::uint32_t number = 0;
            std::uint32_t place = 1;
            for (std::size_t i = start; i < end; ++i) {
                // Each later digit is worth ten times the one before it. For example, "A1B23"
                // skips the lone 1 and reads "23" as 2 + 3*10 = 32.
                number += static_cast<std::uint32_t>(name[i] - '0') * place;
                place *= 10;
            }
            return number;
        }
        // After a one-digit run, the scan jumps to the run's end, and the loop's ++start then
        // moves past the non-digit there.
        start = std::max(start, end);
    }
    return 0;
}

int FindModel(std::string_view model_pc, std::string_view model_vyro)
{
    // Two names without any digit run both give 0, so they count as the same model.
    return modelNumber(model_pc) != modelNumber(model_vyro) ? 1 : 0;
}

bool sameManufacturer(std::string_view modelName, std::string_view serverPrinter)
{
    if (characterCount(serverPrinter) < kShortestServerPrinter)
        return false;
    const std::string manufac_pc = manufacturerOf(modelName);
    const std::string manufac_vyro = manufacturerOf(serverPrinter);
    // The PC word only has to appear inside the server word. An empty PC word, from a name that is
    // empty or starts with a blank, is found in any text.
    return manufac_vyro.find(manufac_pc) != std::string::npos ||
           (manufac_vyro.find("HEWLETT") != std::string::npos && manufac_pc.find("HP") != std::string::npos);
}

bool hasMatchingPrinter(const std::vector<PrinterCandidate>& printers, std::string_view serverPrinter)
{
    return std::any_of(printers.begin(), printers.end(), [&](const PrinterCandidate& printer) {
        return sameManufacturer(printer.modelName, serverPrinter) && FindModel(printer.modelName, serverPrinter) == 0;
    });
}

std::string proposePrinter(const std::vector<PrinterCandidate>& printers, std::string_view serverPrinter)
{
    if (printers.empty())
        return {};
    const auto onPaper =
        std::find_if(printers.begin(), printers.end(), [](const PrinterCandidate& printer) { return !printer.isVirtual; });
    std::string proposal = onPaper != printers.end() ? onPaper->name : printers.front().name;
    // Each printer of the same make overwrites the proposal, so the last one of that make is kept
    // unless one with the same model number stops the loop first.
    for (const PrinterCandidate& printer : printers) {
        if (!sameManufacturer(printer.modelName, serverPrinter))
            continue;
        proposal = printer.name;
        if (FindModel(printer.modelName, serverPrinter) == 0)
            break;
    }
    return proposal;
}

bool needsLexmarkHelp(std::string_view printerName)
{
    constexpr std::array<std::string_view, 4> kMakes{"Lexmark", "LEXMARK", "Compaq", "COMPAQ"};
    // Plain substring search, so "lexmark" in lower case does not match.
    return std::any_of(kMakes.begin(), kMakes.end(),
                       [&](std::string_view make) { return printerName.find(make) != std::string_view::npos; });
}

}  // namespace kavex::spoolkit
