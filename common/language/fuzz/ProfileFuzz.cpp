// Feeds any bytes to the profile parser and checks what must hold for every
// file: it gives back its bytes unchanged, every listed key can be read, and
// after writes the model in memory reads the same as the written file read
// anew. The first byte also picks a code page to decode the input with.

#include "common/language/CodePage.h"
#include "common/language/ProfileDocument.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using kavex::language::CodePage;
using kavex::language::ProfileDocument;

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// What the file says, as the language components read it.
std::string contentsOf(const ProfileDocument& document)
{
    std::string contents;
    for (const std::string& section : document.sectionNames()) {
        contents += "[" + section + "]\n";
        for (const std::string& key : document.keyNames(section))
            contents += key + "=" + document.read(section, key, "<none>") + "\n";
    }
    return contents;
}

void checkWrite(ProfileDocument& document, std::string_view section, std::string_view key)
{
    if (!document.write(section, key, "written"))
        return;
    require(document.read(section, key, "<none>") == "written");
    const ProfileDocument reread(document.bytes());
    require(reread.read(section, key, "<none>") == "written");
    require(contentsOf(reread) == contentsOf(document));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    ProfileDocument document(input);
    require(document.bytes() == input);
    (void)contentsOf(document);
    (void)document.sectionNames(size % 64);

    const auto sections = document.sectionNames();
    const std::string section = sections.empty() ? "Fuzz" : sections.front();
    const auto keys = document.keyNames(section);
    checkWrite(document, section, keys.empty() ? "k" : keys.back());
    checkWrite(document, section, "NewKey");
    checkWrite(document, "New Section", "k");
    if (!keys.empty()) {
        document.erase(section, keys.front());
        require(contentsOf(ProfileDocument(document.bytes())) == contentsOf(document));
    }

    static const std::array<CodePage, 6> codePages{CodePage("CP932"), CodePage("CP950"),  CodePage("GBK"),
                                                   CodePage("CP949"), CodePage("CP1251"), CodePage("UTF-8")};
    if (size > 0) {
        const CodePage& codePage = codePages[data[0] % codePages.size()];
        (void)codePage.encode(codePage.decode(input.substr(1)));
    }
    return 0;
}
