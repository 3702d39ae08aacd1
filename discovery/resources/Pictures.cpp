/*
 * Maps each Picture to the name of its folder under :/discovery/pictures and has
 * ui::iconFromFolder build a QIcon from that whole resource path.
 */
#include "discovery/resources/Pictures.h"

#include "platform/ui/ResourceIcon.h"

#include <QString>

namespace kavex::discovery {

namespace {

// The folder under :/discovery/pictures that holds one PNG per drawn size.
QString folderOf(Picture picture)
{
    // The switch has no default and names every enumerator, so a compiler can warn when a Picture
    // is added without a folder.
    switch (picture) {
    case Picture::DeviceRouterWithPrinter: return QStringLiteral("device-router-printer");
    case Picture::DeviceAccessPoint: return QStringLiteral("device-access-point");
    case Picture::DeviceTower: return QStringLiteral("device-tower");
    case Picture::DeviceTowerPlus: return QStringLiteral("device-tower-plus");
    case Picture::DeviceUsbAdapter: return QStringLiteral("device-usb-adapter");
    case Picture::ConfigureGlyph: return QStringLiteral("glyph-configure");
    case Picture::SearchGlyph: return QStringLiteral("glyph-search");
    case Picture::ExitGlyph: return QStringLiteral("glyph-exit");
    case Picture::ProgramIcon: return QStringLiteral("findwell");
    case Picture::ComputerNetwork: return QStringLiteral("computer-network");
    }
    // Reached only for a value outside the enumerators. The empty name then leaves the path
    // pointing at the pictures folder itself.
    return {};
}

}  // namespace

QIcon loadPicture(Picture picture)
{
    return ui::iconFromFolder(QStringLiteral(":/discovery/pictures/") + folderOf(picture));
}

}  // namespace kavex::discovery
