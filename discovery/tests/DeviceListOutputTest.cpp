// The rows of `discovery --list`: their order and one row per device, as
// in the window, and how they are printed for a terminal and as JSON.

#include "discovery/DeviceListOutput.h"
#include "discovery/SortedDeviceRows.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace kavex::discovery {
namespace {

DeviceRow row(const char* device, const char* address, const char* ssid = "", const char* printer = "")
{
    return {QString::fromUtf8(device), QString::fromUtf8(ssid), QString::fromUtf8(address),
            QStringLiteral("255.255.255.0"), QString::fromUtf8(printer)};
}

TEST(SortedDeviceRows, SortsByDeviceKeepsArrivalAmongEqualsAndListsEachAddressOnce)
{
    SortedDeviceRows rows;
    // place is what insert must return: the row's index in the sorted list, or none when its
    // address is listed already.
    const struct {
        DeviceRow row;
        std::optional<int> place;
    } arrivals[] = {
        {row("QN7B0", "192.0.2.10"), 0},
        {row("QN7A1", "192.0.2.11"), 0},
        {row("QN7B0", "192.0.2.12"), 2},   // after the QN7B0 that came first
        {row("QN7A1", "192.0.2.10"), {}},  // an address listed already: its first row stays
    };
    for (const auto& arrival : arrivals) {
        SCOPED_TRACE(arrival.row.ipAddress.toStdString());
        // Traced: QN7B0 goes to 0. QN7A1 sorts before it, also 0. The second QN7B0 goes after the
        // first QN7B0, at 2. The last address was seen before, so the row is refused and the list
        // stays unchanged.
        EXPECT_EQ(rows.insert(arrival.row), arrival.place);
    }
    QStringList order;
    for (const DeviceRow& listed : rows.rows())
        order << listed.device + u'@' + listed.ipAddress;
    EXPECT_EQ(order, QStringList({"QN7A1@192.0.2.11", "QN7B0@192.0.2.10", "QN7B0@192.0.2.12"}));

    // clear also forgets the addresses, so an address seen before is accepted again, at place 0 of
    // the empty list.
    rows.clear();
    EXPECT_EQ(rows.insert(row("QN7A1", "192.0.2.10")), 0);
}

TEST(DeviceListOutput, TextColumnsLineUpAndHostileTextsCannotDriveTheTerminal)
{
    // The texts hold escape sequences, a bell, a formatting character and CR LF. In the expected
    // text each of these becomes one U+FFFD, so none reaches the terminal as a control. Columns
    // are padded to the widest cell in terminal columns, with two spaces between them.
    const std::vector<DeviceRow> rows = {
        row("QN7B0", "192.0.2.10", "Office", "HP LaserJet 1200"),
        row("\xe5\x8d\xb0\xe8\xa1\xa8\xe6\xa9\x9f", "192.0.2.11", "\x1b[2J\x1b]0;owned\x07", ""),
        row("A\xe2\x80\xae" "evil", "198.51.100.20", "Lab\r\nfake row", "<b>P</b>"),
    };
    // The three wide characters take two columns each, U+FFFD one.
    const QString expected = QString::fromUtf8(
        "Device  SSID            IP Address     Subnet Mask    Printer\n"
        "QN7B0   Office          192.0.2.10     255.255.255.0  HP LaserJet 1200\n"
        "\xe5\x8d\xb0\xe8\xa1\xa8\xe6\xa9\x9f  \xef\xbf\xbd[2J\xef\xbf\xbd]0;owned\xef\xbf\xbd  192.0.2.11     255.255.255.0\n"
        "A\xef\xbf\xbd" "evil  Lab\xef\xbf\xbd\xef\xbf\xbd" "fake row   198.51.100.20  255.255.255.0  <b>P</b>\n");
    // A row whose last column is empty ends right after its mask, with no trailing padding.
    EXPECT_EQ(QString::fromUtf8(deviceListText(rows)), expected);

    // With no rows, each column is as wide as its header and columns are two spaces apart.
    EXPECT_EQ(deviceListText({}), QByteArray("Device  SSID  IP Address  Subnet Mask  Printer\n"));
}

TEST(DeviceListOutput, JsonKeepsEveryTextExactlyAndStaysValid)
{
    // The ssid holds a quote, a backslash and an escape byte. JSON output must escape them so the
    // document parses and the value comes back unchanged.
    const std::vector<DeviceRow> rows = {
        row("QN7B0", "192.0.2.10", "Office \"A\"\\\x1b", "HP"),
        row("\xe5\x8d\xb0", "192.0.2.11"),
    };
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(deviceListJson(rows), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    const QJsonArray devices = document.array();
    ASSERT_EQ(devices.size(), 2);
    const QJsonObject first = devices[0].toObject();
    // QJsonObject::keys() is sorted, so this checks that each object has exactly these five keys.
    EXPECT_EQ(first.keys(), QStringList({"address", "mask", "printer", "product", "ssid"}));
    EXPECT_EQ(first["product"].toString(), QStringLiteral("QN7B0"));
    EXPECT_EQ(first["ssid"].toString(), QString::fromUtf8("Office \"A\"\\\x1b"));
    EXPECT_EQ(first["address"].toString(), QStringLiteral("192.0.2.10"));
    EXPECT_EQ(first["mask"].toString(), QStringLiteral("255.255.255.0"));
    EXPECT_EQ(first["printer"].toString(), QStringLiteral("HP"));
    EXPECT_EQ(devices[1].toObject()["product"].toString(), QString::fromUtf8("\xe5\x8d\xb0"));

    // No rows still give a valid document: an empty array.
    EXPECT_EQ(QJsonDocument::fromJson(deviceListJson({})).array().size(), 0);
}

}  // namespace
}  // namespace kavex::discovery
