// Every environment variable that the programs' own code reads is explained
// where a user looks: the program's --help and its manual page. Found in the
// sources, so that a variable added later cannot be forgotten there.

#include "discovery/ProgramHelp.h"
#include "platform/files/tests/TemporaryFolder.h"
#include "spoolkit/ProgramHelp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>

namespace kavex::packaging {
namespace {

using kavex::testing::TemporaryFolder;

namespace fs = std::filesystem;

const fs::path kSource = KAVEX_SOURCE_DIR;

// The variables read in a program's sources, each with the file that reads
// it: the names quoted on a line that looks a variable up (getenv, or an
// environment passed in), or on the line before it (a loop over names). A
// name has an upper-case letter or an underscore: "HOME", "http_proxy".
std::map<std::string, fs::path> variablesRead()
{
    static const std::regex lookup(R"(\b(getenv|qgetenv|qEnvironmentVariable\w*)\s*\(|\benvironment\b)");
    static const std::regex name(R"re("([A-Za-z_][A-Za-z0-9_]*[A-Z_][A-Za-z0-9_]*)")re");
    std::map<std::string, fs::path> variables;
    for (const char* folder : {"platform", "common", "discovery", "spoolkit"}) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kSource / folder)) {
            const fs::path relative = fs::relative(entry.path(), kSource);
            const std::string path = relative.generic_string();
            if (!entry.is_regular_file() || (relative.extension() != ".cpp" && relative.extension() != ".h") ||
                path.find("/tests/") != std::string::npos || path.find("/bench/") != std::string::npos ||
                path.find("/fuzz/") != std::string::npos)
                continue;
            std::ifstream source(entry.path());
            std::string previous;
            for (std::string line; std::getline(source, line); previous = line) {
                if (!std::regex_search(line, lookup))
                    continue;
                const std::string both = previous + '\n' + line;
                for (std::sregex_iterator match(both.begin(), both.end(), name), end; match != end; ++match)
                    variables.emplace((*match)[1].str(), relative);
            }
        }
    }
    return variables;
}

TEST(EnvironmentHelp, EveryVariableTheProgramsReadIsExplainedInHelpAndManualPage)
{
    struct Program {
        const char* name;
        std::string help;
        std::string manualPage;
    };
    const Program discovery{"discovery", discovery::programHelp(), TemporaryFolder::read(kSource / "packaging/man/discovery.1.in")};
    const Program spoolkit{"Spoolkit", spoolkit::programHelp(), TemporaryFolder::read(kSource / "packaging/man/Spoolkit.1.in")};
    const auto explains = [](const Program& program, const std::string& variable) {
        return program.help.find(variable) != std::string::npos &&
               program.manualPage.find(variable) != std::string::npos;
    };

    const std::map<std::string, fs::path> variables = variablesRead();
    // The search found the lookups it must find.
    for (const char* known : {"KAVEX_MACHINE_DIR", "LC_MESSAGES", "TMPDIR", "CUPS_SERVER", "KAVEX_UI_LOG", "no_proxy"})
        EXPECT_TRUE(variables.contains(known)) << known;

    for (const auto& [variable, file] : variables) {
        SCOPED_TRACE(variable + " (read in " + file.string() + ")");
        const std::string folder = *file.begin();
        if (folder == "discovery") {
            EXPECT_TRUE(explains(discovery, variable));
        } else if (folder == "spoolkit" || file.string().starts_with("platform/spooler")) {
            EXPECT_TRUE(explains(spoolkit, variable));
        } else {
            // Shared code: at least where a program that uses it is explained.
            EXPECT_TRUE(explains(discovery, variable) || explains(spoolkit, variable));
        }
    }
}

}  // namespace
}  // namespace kavex::packaging
