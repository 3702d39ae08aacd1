/*
 * Implements NetworkSettings over the emulated registry, system, device installer and shutdown
 * recorder. Every call classifies the platform again from the version info and chooses the NT or
 * 9x path from that. The object owns the packet driver, adapter list, settings reader and restart
 * helper. adapterList_ holds a reference to packetDriver_, so packetDriver_ must stay declared
 * before it.
 */
#include "discovery/tcpip/EmulatedNetworkSettings.h"

#include "discovery/tcpip/WindowsRestart.h"
#include "platform/registry/Store.h"
#include "platform/system/System.h"

namespace kavex::discovery {

EmulatedNetworkSettings::EmulatedNetworkSettings(registry::Store& registry, system::System& system,
                                                 devices::DeviceInstaller& devices, const system::Clock& clock,
                                                 system::ShutdownRecorder& shutdown)
    : registry_(registry),
      system_(system),
      shutdown_(shutdown),
      packetDriver_(registry),
      adapterList_(registry, packetDriver_),
      reader_(registry),
      restart_(devices, clock)
{
}

PlatformClass EmulatedNetworkSettings::platformClass() const
{
    const system::OsVersionInfo version = system_.versionEx();
    // The class comes from the platform id and the major and minor version numbers alone.
    return classifyPlatform(version.dwPlatformId, version.dwMajorVersion, version.dwMinorVersion);
}

bool EmulatedNetworkSettings::mayChange()
{
    if (!isNtStyle(platformClass()))
        return true;
    // Windows always has this key; a new emulated machine may not yet, so
    // open it by creating it, which asks for the same write access.
    registry::Key key;
    return registry_.createKey(registry::RootKey::LocalMachine, "SYSTEM", key) == win32::ERROR_SUCCESS;
}

AdapterTable EmulatedNetworkSettings::adapters()
{
    return adapterList_.BuildAdapterList(isNtStyle(platformClass()));
}

void EmulatedNetworkSettings::readAdapter(const AdapterSlot& adapter, TcpipFields& fields)
{
    reader_.ReadAdapterSettings(adapter, isNtStyle(platformClass()), fields);
}

void EmulatedNetworkSettings::readPcDns(TcpipFields& fields)
{
    // On the NT line the DNS fields come per adapter from readAdapter, so nothing is read here.
    if (!isNtStyle(platformClass()))
        reader_.readDns9x(fields);
}

ApplyResult EmulatedNetworkSettings::apply(const TcpipFields& fields, const AdapterSlot& adapter)
{
    // A new SettingsApplier, given the system's temporary folder, is made for each apply.
    return SettingsApplier(registry_, system_.temporaryFolder()).apply(fields, adapter, isNtStyle(platformClass()));
}

RestartResult EmulatedNetworkSettings::restartAdapter(const AdapterSlot&, const ApplyResult& applied)
{
    const PlatformClass platform = platformClass();
    // On the 9x line a default-constructed result is returned.
    if (!isNtStyle(platform))
        return {};
    // The device is found by the service name that apply reported, not from the slot.
    return {restart_.RestartAdapter(platform, applied.service), std::nullopt};
}

void EmulatedNetworkSettings::restartComputer(const std::function<void(const QString& failedCall)>& showFailure)
{
    restartWindows(platformClass(), shutdown_, showFailure);
}

}  // namespace kavex::discovery
