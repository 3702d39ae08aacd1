/*
 * Runs one search. start clears the table, queues the limited broadcast and, unless a collection
 * is already running, starts a thread that collects the addresses. When that thread finishes,
 * IPConfigDone runs on this object's thread, announces the rows and queues each directed
 * broadcast. Every query goes through the QuerySender, so the caller's thread never waits on a
 * send.
 */
#include "discovery/DeviceSearch.h"

#include "discovery/QuerySender.h"

#include <QThread>

namespace kavex::discovery {

namespace {
const std::string kLimitedBroadcast = "255.255.255.255";
}

DeviceSearch::DeviceSearch(DiscoveryClient& client, const net::AdapterSource& adapters, QObject* parent)
    : QObject(parent)
    , client_(client)
    , adapters_(adapters)
    , querySender_(std::make_unique<QuerySender>(
          [&client](const std::string& address) { client.SendQuery(address); }))
{
}

DeviceSearch::~DeviceSearch()
{
    // Destroying the sender first sends what is still queued and joins its thread; only then is
    // the address thread awaited.
    querySender_.reset();
    // The address thread must not outlive the adapters it reads.
    if (addressThread_)
        addressThread_->wait();
}

bool DeviceSearch::start()
{
    client_.ClearDeviceTable();
    querySender_->queue(kLimitedBroadcast);
    // The limited broadcast is queued even while a collection runs; that collection sends the
    // directed broadcasts when it ends.
    if (IPConfigRunning != 0)
        return false;
    startAddressThread();
    IPConfigRunning = 1;
    return true;
}

void DeviceSearch::startAddressThread()
{
    auto rows = std::make_shared<std::vector<AddressRow>>();
    // rows is shared, so the thread fills the same vector that the finished handler reads after
    // the thread is done.
    QThread* thread = QThread::create([rows, &adapters = adapters_] { *rows = collectAddressRows(adapters); });
    thread->setObjectName(QStringLiteral("TIPConfig"));
    connect(thread, &QThread::finished, this, [this, rows] { IPConfigDone(*rows); });
    // The thread deletes itself later; addressThread_ is a QPointer, so it becomes null and the
    // destructor skips the wait.
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    addressThread_ = thread;
    thread->start();
}

void DeviceSearch::IPConfigDone(const std::vector<AddressRow>& rows)
{
    // The counter returns to 0 here, so the next start may collect again.
    --IPConfigRunning;
    emit addressesCollected(rows);
    for (const std::string& broadcast : directedBroadcasts(rows))
        querySender_->queue(broadcast);
}

}  // namespace kavex::discovery
