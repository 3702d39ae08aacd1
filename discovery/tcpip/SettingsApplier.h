#pragma once
// Writes the dialog's settings for one adapter into the registry where the
// running Windows family keeps them, and tells whether an address really
// changed (only then must the adapter or Windows restart). All values of one
// run reach the hive in one write: a run that fails writes none of them.

#include "discovery/tcpip/AdapterTable.h"
#include "discovery/tcpip/TcpipFields.h"

#include <QString>
#include <QStringList>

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
    // 'EnableDHCP'"); nothing of the run was written then.
    std::optional<QString> failure;
    // What the run could not do though the rest stands (the network script
    // not written, and why), for the user to be told.
    QStringList warnings;
};

class SettingsApplier
{
public:
    // The store must outlive this object. On the NT line the network script
    // goes into the user's folder in temporaryFolder (networkScriptPath).
    SettingsApplier(registry::Store& registry, std::filesystem::path temporaryFolder);

    // fields must have passed ValidateSettings.
    ApplyResult apply(const TcpipFields& fields, const AdapterSlot& adapter, bool ntStyle) const;

private:
    // Each sets firstWritten to the name of the first value it changes.
    void applyNt(const TcpipFields& fields, const AdapterSlot& adapter, ApplyResult& result,
                 std::string& firstWritten) const;
    void apply9x(const TcpipFields& fields, const AdapterSlot& adapter, ApplyResult& result,
                 std::string& firstWritten) const;
    std::string serviceOf(const AdapterSlot& adapter) const;

    registry::Store& registry_;
    std::filesystem::path temporaryFolder_;
};

}  // namespace kavex::discovery
