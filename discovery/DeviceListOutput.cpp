/*
 * Formats the device rows for `discovery --list`, either as aligned plain text or as JSON. The
 * text form makes each cell safe for the terminal and measures each column's display width over
 * the header and all rows. It then pads every cell but the last. The JSON form writes the rows'
 * texts unchanged under fixed keys.
 */
#include "discovery/DeviceListOutput.h"

#include "platform/ui/TerminalText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>

namespace kavex::discovery {

namespace {

// The cells follow the caption order in deviceListText; the widths and padding rely on that order.
QStringList cellsOf(const DeviceRow& row)
{
    return {row.device, row.ssid, row.ipAddress, row.subnetMask, row.printer};
}

}  // namespace

QByteArray deviceListText(const std::vector<DeviceRow>& rows)
{
    // The window's column captions.
    std::vector<QStringList> lines{
        {QStringLiteral("Device"), QStringLiteral("SSID"), QStringLiteral("IP Address"),
         QStringLiteral("Subnet Mask"), QStringLiteral("Printer")}};
    for (const DeviceRow& row : rows) {
        QStringList cells = cellsOf(row);
        for (QString& cell : cells)
            cell = ui::terminalText(cell);
        lines.push_back(cells);
    }
    // widths is sized from the header line, and every row has the same five cells, so each column
    // index stays in range.
    std::vector<int> widths(lines.front().size(), 0);
    for (const QStringList& line : lines) {
        for (qsizetype column = 0; column < line.size(); ++column)
            widths[column] = std::max(widths[column], ui::terminalWidth(line[column]));
    }

    QString text;
    for (const QStringList& line : lines) {
        QString printed;
        for (qsizetype column = 0; column < line.size(); ++column) {
            printed += line[column];
            if (column + 1 < line.size())
                printed += QString(widths[column] - ui::terminalWidth(line[column]) + 2, u' ');
        }
        // Blanks at the end of a line are never seen.
        while (printed.endsWith(u' '))
            printed.chop(1);
        text += printed + u'\n';
    }
    return text.toUtf8();
}

QByteArray deviceListJson(const std::vector<DeviceRow>& rows)
{
    QJsonArray devices;
    for (const DeviceRow& row : rows) {
        devices.append(QJsonObject{{QStringLiteral("product"), row.device},
                                   {QStringLiteral("ssid"), row.ssid},
                                   {QStringLiteral("address"), row.ipAddress},
                                   {QStringLiteral("mask"), row.subnetMask},
                                   {QStringLiteral("printer"), row.printer}});
    }
    // An empty row list still prints an empty JSON array.
    return QJsonDocument(devices).toJson(QJsonDocument::Indented);
}

}  // namespace kavex::discovery
