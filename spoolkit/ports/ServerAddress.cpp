/*
 * Reads and stores the print server's address under the monitor's registry key, asking before an
 * existing full address is replaced.
 */
#include "spoolkit/ports/ServerAddress.h"

#include "platform/registry/RegistryError.h"
#include "platform/registry/RegistryObject.h"
#include "platform/ui/MessageBoxTypes.h"
#include "platform/ui/Ui.h"
#include "spoolkit/ports/PortNames.h"

#include <QString>

namespace kavex::spoolkit {
namespace {

// Addresses shorter than this are taken as not set: no full address fits.
constexpr std::size_t kShortestFullAddress = 8;

bool openMonitorKey(registry::RegistryObject& registry)
{
    // Uses the local machine hive; the true argument lets the open create the key.
    registry.rootKey(registry::RootKey::LocalMachine);
    return registry.openKey(kMonitorKey, true);
}

}  // namespace

ServerAddress::ServerAddress(PortsContext context)
    : m_context(context)
{
}

std::string ServerAddress::read()
{
    registry::RegistryObject registry(m_context.store);
    // A key that cannot be opened reads as no address.
    if (!openMonitorKey(registry))
        return {};
    try {
        return registry.readString(kServerAddressValue);
    } catch (const registry::RegistryError&) {
        // A value of another type holds no address.
        return {};
    }
}

void ServerAddress::SaveServerAddress(const std::string& newAddress)
{
    const std::string asCurrentIPAddr = read();
    // An unchanged address is neither asked about nor written again.
    if (asCurrentIPAddr == newAddress)
        return;
    if (asCurrentIPAddr.size() >= kShortestFullAddress) {
        const QString question = QStringLiteral("Change the server from \"%1\" \nto the new IP address \"%2\" ?")
                                     .arg(QString::fromStdString(asCurrentIPAddr), QString::fromStdString(newAddress));
        if (m_context.ui.messageBox(m_context.applicationWindow, question, QStringLiteral("Information"),
                                    ui::MB_YESNO | ui::MB_ICONINFORMATION) != ui::IDYES)
            return;
    }
    registry::RegistryObject registry(m_context.store);
    // The key is opened again for the write; if the open fails, the address is dropped without a
    // message.
    if (!openMonitorKey(registry))
        return;
    try {
        registry.writeString(kServerAddressValue, newAddress);
    } catch (const registry::RegistryError&) {
        // Not reported: the wizard goes on with the address it shows.
    }
}

}  // namespace kavex::spoolkit
