#pragma once
// One profile (INI) file held in memory as its lines, read and changed with the
// rules of the Windows profile functions (see the table in ProfileDocument.cpp).
// Every line keeps its exact bytes, so a change rewrites only the lines it
// touches and bytes() gives back the rest of the file as it was read.
//
// Names and values are bytes in the file's code page; no conversion happens here.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kavex::language {

// The buffer sizes the language files are read with: a value of up to 2047
// bytes, and lists of section or key names of up to 16,384 bytes.
inline constexpr std::size_t kValueBufferSize = 2048;
inline constexpr std::size_t kNameListBufferSize = 16384;

class ProfileDocument {
public:
    explicit ProfileDocument(std::string_view bytes = {});

    // The value of the first key of that name in the first section of that
    // name, blanks and one pair of matching quotes removed; nullopt when there
    // is no such key.
    std::optional<std::string_view> value(std::string_view section, std::string_view key) const;
    bool hasKey(std::string_view section, std::string_view key) const;

    // What a read into a buffer of bufferSize bytes gives: the value cut to
    // bufferSize - 1 bytes, or def without its trailing blanks when the key is
    // missing.
    std::string read(std::string_view section, std::string_view key, std::string_view def,
                     std::size_t bufferSize = kValueBufferSize) const;

    // Names in file order, duplicates included, as a list of NUL-terminated
    // strings in a buffer of bufferSize bytes holds them: a list that does not
    // fit ends with its last name cut short. Empty names are left out (they
    // would end the list).
    std::vector<std::string> sectionNames(std::size_t bufferSize = kNameListBufferSize) const;
    std::vector<std::string> keyNames(std::string_view section,
                                      std::size_t bufferSize = kNameListBufferSize) const;

    // Sets the key: an existing key line is rewritten with its own spelling; a
    // missing key goes right after its section's last key line; a missing
    // section is added at the end of the file. Names lose their blanks. Line
    // breaks in names and value become blanks, so a write never adds lines.
    // False, and nothing changes, for a name that would read back as another:
    // a section name holding "]", a key name holding "=" or starting with "["
    // or ";".
    bool write(std::string_view section, std::string_view key, std::string_view value);

    // Removes the first key of that name from the first section of that name;
    // the section itself stays. Nothing happens when there is no such key.
    void erase(std::string_view section, std::string_view key);

    std::string bytes() const;

private:
    enum class LineKind { Other, Section, Key };

    struct Line {
        std::string text;  // the line's bytes, its line break included
        LineKind kind = LineKind::Other;
        std::string name;           // trimmed section or key name
        std::size_t valueStart = 0;  // where a key line's raw value begins in text
        std::size_t valueEnd = 0;    // where it ends (before the line break)
    };

    struct Section {
        std::vector<Line> lines;  // the header line first, except for the lines before any section
        std::unordered_map<std::string, std::size_t> firstKey;  // folded name -> index in lines
        std::optional<std::size_t> lastKeyLine;
    };

    static Line parseLine(std::string text, std::size_t contentStart);
    static std::string folded(std::string_view name);
    static void indexKeys(Section& section);

    const Section* findSection(std::string_view name) const;
    Section* findSection(std::string_view name);
    void endLastLine();

    // sections_[0] holds the lines before the first section: they belong to
    // no section and no name reaches them.
    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> firstSection_;  // folded name -> index
};

}  // namespace kavex::language
