#pragma once
// The pictures of discovery. Each is drawn for 16 and 20 pixels (a 16-pixel
// place on a 120 dpi screen takes the 20-pixel drawing), the program's icon
// also for 32 and 40, and all of them twice as large for screens scaled by
// two; QIcon picks the drawing that fits the screen.

#include <QIcon>

#include <array>

namespace kavex::discovery {

enum class Picture {
    DeviceRouterWithPrinter,
    DeviceAccessPoint,
    DeviceTower,
    DeviceTowerPlus,
    DeviceUsbAdapter,
    ConfigureGlyph,
    SearchGlyph,
    ExitGlyph,
    ProgramIcon,
    ComputerNetwork,  // the TCP/IP dialog's picture, 32 pixels only
};

// The device icons in the image-index order of the device list.
inline constexpr std::array<Picture, 5> kDeviceImages{
    Picture::DeviceRouterWithPrinter,
    Picture::DeviceAccessPoint,
    Picture::DeviceTower,
    Picture::DeviceTowerPlus,
    Picture::DeviceUsbAdapter,
};

QIcon loadPicture(Picture picture);

}  // namespace kavex::discovery
