/*
 * Checks deviceText on fixed-size fields. The bytes up to the first NUL, or up to the given size,
 * are read as UTF-8 when valid and otherwise as Latin-1 byte for byte. The cases cover a sequence
 * cut short, a field with no NUL, and an empty field.
 */
#include "common/startup/DeviceText.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kavex::startup {
namespace {

TEST(DeviceText, ShowsUtf8WhereValidElseEveryByteAsLatin1)
{
    const struct {
        const char* name;
        const char* bytes;
        std::size_t size;
        QString expected;
    } cases[] = {
        {"UTF-8", "Caf\xc3\xa9", 8, QString::fromUtf8("Caf\xc3\xa9")},
        {"Latin-1", "Caf\xe9", 8, QString::fromUtf8("Caf\xc3\xa9")},
        {"a sequence cut off at the field's end", "Caf\xc3", 4, QString::fromUtf8("Caf\xc3\x83")},
        {"a field without NUL ends at its size", "Office-Lab", 6, QStringLiteral("Office")},
        {"an empty field", "", 8, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A zeroed 16-byte buffer, so any text shorter than the given size ends in a NUL.
        char field[16] = {};
        std::memcpy(field, c.bytes, std::strlen(c.bytes));
        EXPECT_EQ(deviceText(field, c.size), c.expected);
    }
}

}  // namespace
}  // namespace kavex::startup
