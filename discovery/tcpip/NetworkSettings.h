#pragma once
// The PC's adapters and their TCP/IP settings as the TCP/IP dialog and the
// main window's administrator check see them, on the machine chosen at start:
// the emulated Windows machine's registry (EmulatedNetworkSettings) or the
// real Linux PC (RealNetworkSettings).

#include "discovery/tcpip/AdapterTable.h"
#include "discovery/tcpip/PlatformClass.h"
#include "discovery/tcpip/SettingsApplier.h"
#include "discovery/tcpip/TcpipFields.h"

#include <QString>

#include <functional>
#include <optional>

namespace kavex::discovery {

struct RestartResult
{
    // The new settings are in effect.
    bool inEffect = false;
    // Why the restart failed, where the user must be told.
    std::optional<QString> failure;
};

class NetworkSettings
{
public:
    virtual ~NetworkSettings() = default;

    // The Windows family whose layout the dialog shows.
    virtual PlatformClass platformClass() const = 0;
    // Whether the user may change the settings (CanChangeIP).
    virtual bool mayChange() = 0;

    // At most kMaxAdapters, in the system's order.
    virtual AdapterTable adapters() = 0;
    // Fills the fields of one adapter; what cannot be read is left as it is.
    virtual void readAdapter(const AdapterSlot& adapter, TcpipFields& fields) = 0;
    // The 9x line's DNS settings, which belong to the PC; nothing elsewhere.
    virtual void readPcDns(TcpipFields& fields) = 0;

    // fields have passed ValidateSettings.
    virtual ApplyResult apply(const TcpipFields& fields, const AdapterSlot& adapter) = 0;
    // After an apply that changed an address: puts the settings in effect.
    virtual RestartResult restartAdapter(const AdapterSlot& adapter, const ApplyResult& applied) = 0;

    // Whether settings the adapter restart did not put in effect are offered a
    // restart of the computer.
    virtual bool offersComputerRestart() const = 0;
    // Restarts it; each failing call is named to showFailure as it fails.
    virtual void restartComputer(const std::function<void(const QString& failedCall)>& showFailure) = 0;
};

}  // namespace kavex::discovery
