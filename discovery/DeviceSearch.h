#pragma once
// A search of `discovery`, as its window and `discovery --list` run it: clear
// the device table, query the limited broadcast address, collect the PC's
// addresses on a thread of their own and then query the directed broadcast
// address of each local subnet. The answers reach the caller through the
// client's record hand-over; the caller ends the wait after kWaitMs.

#include "common/discovery_protocol/DiscoveryClient.h"
#include "common/discovery_protocol/VyroInfoRecord.h"
#include "discovery/AddressList.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

class QThread;

namespace kavex::net {
class AdapterSource;
}

namespace kavex::discovery {

class QuerySender;

class DeviceSearch : public QObject {
    Q_OBJECT

public:
    using DiscoveryClient = protocol::DiscoveryClient<protocol::VyroInfoRecord>;

    // How long a search waits for answers before it ends.
    static constexpr int kWaitMs = 2000;

    // client must be open and outlive the search.
    DeviceSearch(DiscoveryClient& client, const net::AdapterSource& adapters, QObject* parent = nullptr);
    // Sends what is queued and waits for the address thread.
    ~DeviceSearch() override;

    // Starts a search. While the addresses of an earlier search are still
    // being collected, no second collection starts: the one running sends the
    // directed broadcasts. True when this call started the collection.
    bool start();

signals:
    // On this object's thread, before the directed broadcasts go out.
    void addressesCollected(const std::vector<AddressRow>& rows);

private:
    void startAddressThread();
    void IPConfigDone(const std::vector<AddressRow>& rows);

    DiscoveryClient& client_;
    const net::AdapterSource& adapters_;
    std::unique_ptr<QuerySender> querySender_;
    QPointer<QThread> addressThread_;
    int IPConfigRunning = 0;
};

}  // namespace kavex::discovery
