// The pairing of the print server's printer with the PC's printers: model
// numbers, the manufacturer rule, the search page's choice and the
// redirection page's proposal.

#include "spoolkit/PrinterMatch.h"

#include <gtest/gtest.h>

namespace kavex::spoolkit {
namespace {

// Printers as Windows has them: the name says the make and model.
std::vector<PrinterCandidate> named(const std::vector<std::string>& names)
{
    std::vector<PrinterCandidate> printers;
    // Each name fills both text fields, so the match reads the same text whichever one it uses.
    // The flag is false, the value the queue test below gives printers that print on paper.
    for (const std::string& name : names)
        printers.push_back({name, name, false});
    return printers;
}

// Each expected number is the first run of at least two digits, read from its last digit to its
// first. "Z34" gives 43, "1200" reads as 0021 and gives 21, and "940C" gives 49. A lone digit,
// such as the 9 of "i9", is passed over, and a text with no such run gives 0.
TEST(PrinterMatch, ModelNumberReadsTheFirstRunOfTwoDigitsBackwards)
{
    const struct {
        const char* name;
        std::uint32_t number;
    } cases[] = {
        {"Lexmark Z34", 43},
        {"Lexmark Z35 Color Jetprinter", 53},
        {"HP LaserJet 1200", 21},
        {"Epson 12", 21},
        {"HEWLETT-PACKARD DeskJet 940C", 49},
        {"EPSON Stylus Photo", 0},
        {"Canon i9 Series 850", 58},  // a single digit is passed over
        {"", 0},
        {"9", 0},
        // Eleven digits overflow 32 bits: 987654321 plus 10^10 modulo 2^32.
        {"X12345678901", 987654321u + 1410065408u},
    };
    for (const auto& c : cases) {
        // SCOPED_TRACE adds the row's name to any failure message raised below it.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(modelNumber(c.name), c.number);
    }
}

TEST(PrinterMatch, UpperStrChangesOnlyTheLettersAToZ)
{
    std::string text = "hp deskjet 940c \xe9t\xe9";
    // The return value is the byte length: sixteen ASCII characters plus 0xE9, 't' and 0xE9 make
    // 19.
    EXPECT_EQ(UpperStr(text), 19u);
    // The two 0xE9 bytes stay as they are while the 't' between them is raised.
    EXPECT_EQ(text, "HP DESKJET 940C \xe9T\xe9");
}

// Each row checks whether the makes agree, and whether a list holding only the PC printer matches
// the server text by make and model number. The make rule runs one way: a HEWLETT-PACKARD server
// matches an HP or HEWLETT printer, but an HP server does not match a HEWLETT-PACKARD one. In "HPX
// 12" against "HPX" the makes agree, but the model numbers, 21 and 0, do not.
TEST(PrinterMatch, ServerPrinterAgainstOnePcPrinter)
{
    const struct {
        const char* what;
        const char* pc;
        const char* server;
        bool sameMake;
        bool matches;  // make and model
    } cases[] = {
        {"HEWLETT-PACKARD on the server is HP on the PC", "HP DeskJet 940C", "HEWLETT-PACKARD DeskJet 940C", true, true},
        {"the server's word contains the PC's", "HEWLETT DeskJet 940C", "HEWLETT-PACKARD DeskJet 940C", true, true},
        {"Z34 and Z35 differ", "Lexmark Z35 Color Jetprinter", "Lexmark Z34", true, false},
        {"the manufacturer compares without case", "LEXMARK Z34", "Lexmark Z34", true, true},
        {"no digits on either side", "EPSON Stylus Photo", "EPSON Stylus", true, true},
        {"another make", "Canon BJC-8200", "EPSON Stylus", false, false},
        {"HP on the server is not HEWLETT on the PC", "HEWLETT-PACKARD DeskJet 940C", "HP DeskJet 940C", false, false},
        {"a server text of two characters names nothing", "HP DeskJet 940C", "HP", false, false},
        {"an empty server text names nothing", "HP DeskJet 940C", "", false, false},
        {"three characters are enough", "HPX 12", "HPX", true, false},
        // Characters count, not the bytes of their UTF-8.
        {"two characters of four bytes name nothing", "\u00c4\u00d6", "\u00c4\u00d6", false, false},
        {"three characters of six bytes are enough", "\u00c4\u00d6\u00dc 12", "\u00c4\u00d6\u00dc 12", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sameManufacturer(c.pc, c.server), c.sameMake);
        EXPECT_EQ(hasMatchingPrinter(named({c.pc}), c.server), c.matches);
    }
    // FindModel gives 1 when the model numbers differ (43 against 53 here) and 0 when they agree.
    // "1200" and "12" both read as 21, so they count as one model.
    EXPECT_EQ(FindModel("Lexmark Z34", "Lexmark Z35"), 1);
    EXPECT_EQ(FindModel("HP LaserJet 1200", "HP LaserJet 12"), 0);
}

// The proposal is the printer of the server's make whose model matches. Failing that it is the
// last printer of the make, "Lexmark Z55" after "Lexmark Z35". Failing that it is the first in the
// list. An empty list gives an empty name.
TEST(PrinterMatch, ProposalPrefersMakeAndModelThenTheLastOfTheMakeThenTheFirst)
{
    const struct {
        const char* what;
        std::vector<std::string> printers;
        const char* server;
        const char* proposal;
    } cases[] = {
        {"the second of the make has the model", {"Lexmark Z35", "Lexmark Z34", "Lexmark Z55"}, "Lexmark Z34",
         "Lexmark Z34"},
        {"neither has the model: the later one", {"Canon i850", "Lexmark Z35", "Lexmark Z55", "Canon i950"},
         "Lexmark Z34", "Lexmark Z55"},
        {"none of the make: the first", {"Canon i850", "EPSON Stylus Color 440"}, "Lexmark Z34", "Canon i850"},
        {"a short server text: the first", {"Canon i850", "HP DeskJet 940C"}, "HP", "Canon i850"},
        {"no printers", {}, "Lexmark Z34", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(proposePrinter(named(c.printers), c.server), c.proposal);
    }
}

// Here the two text fields differ. Matching reads the second, the model text, and the proposal
// returns the first, the queue name. "HL-2040" on both sides reads as 402 and "R300" as 3.
// Candidates flagged true are passed over when the proposal falls back to the first printer,
// unless every printer is flagged.
TEST(PrinterMatch, QueuesMatchByTheirModelNameAndFileWritersAreNoFallback)
{
    const PrinterCandidate pdf{"PDF", "Generic CUPS-PDF Printer", true};
    const PrinterCandidate brother{"Brother_HL-2040", "Brother HL-2040 series Foomatic/hl1250", false};
    const PrinterCandidate epson{"Stylus", "Epson Stylus Photo R300 - CUPS+Gutenprint v5.3.4", false};
    const struct {
        const char* what;
        std::vector<PrinterCandidate> printers;
        const char* server;
        bool matches;
        const char* proposal;
    } cases[] = {
        {"a Brother queue of the server's model", {pdf, epson, brother}, "Brother HL-2040", true, "Brother_HL-2040"},
        {"an Epson queue of the server's model", {pdf, brother, epson}, "EPSON Stylus Photo R300", true, "Stylus"},
        {"no queue of the make: the first that prints on paper", {pdf, brother, epson}, "Canon i850", false,
         "Brother_HL-2040"},
        {"only file writers: the first", {pdf, {"Files", "Local Raw Printer", true}}, "Canon i850", false, "PDF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(hasMatchingPrinter(c.printers, c.server), c.matches);
        EXPECT_EQ(proposePrinter(c.printers, c.server), c.proposal);
    }
}

// The check is case-sensitive: only a capital first letter or all capitals count, so the
// lower-case rows get no note.
TEST(PrinterMatch, LexmarkAndCompaqNeedTheirNote)
{
    const struct {
        const char* printer;
        bool help;
    } cases[] = {
        {"Lexmark Optra E312", true}, {"LEXMARK Z34", true},  {"Compaq IJ750", true},   {"COMPAQ IJ300", true},
        {"HP LaserJet 6L", false},    {"lexmark z34", false}, {"compaq ij750", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printer);
        EXPECT_EQ(needsLexmarkHelp(c.printer), c.help);
    }
}

}  // namespace
}  // namespace kavex::spoolkit
