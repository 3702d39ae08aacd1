#pragma once
// Writes the dialog's settings for one adapter into the registry where the
// running Windows family keeps them, and tells whether an address really
// changed (only then must the adapter or Windows restart).

#include "discovery/tcpip/AdapterTable.h"
#include "discovery/tcpip/TcpipFields.h"

#include <QString>

#include <filesystem>
#include <optional>
#include <string>

namespace kavex::registry {
class Store;
}

namespace kavex::discovery {

struct ApplyResult
{
    // An address, mask, gateway or gateway metric was written with new content.
    bool SettingsChanged = false;
    // NT line: the driver service of the adapter's device.
    std::string service;
    // A write that failed, as the user sees it ("Failed to set data for
    // 'EnableDHCP'"); the values before it are written.
    std::optional<QString> failure;
};

class SettingsApplier
{
public:
    // The store must outlive this object. On the NT line the network script
    // goes into scriptFolder.
    SettingsApplier(registry::Store& registry, std::filesystem::path scriptFolder);

    // fields must have passed ValidateSettings.
    ApplyResult apply(const TcpipFields& fields, const AdapterSlot& adapter, bool ntStyle) const;

private:
    void applyNt(const TcpipFields& fields, const AdapterSlot& adapter, ApplyResult& result) const;
    void apply9x(const TcpipFields& fields, const AdapterSlot& adapter, ApplyResult& result) const;
    std::string serviceOf(const AdapterSlot& adapter) const;

    registry::Store& registry_;
    std::filesystem::path scriptFolder_;
};

}  // namespace kavex::discovery
