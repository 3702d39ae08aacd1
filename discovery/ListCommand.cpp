/*
 * Runs the `--list` command. It opens the discovery client through the shared start-up code with a
 * terminal in place of message boxes. It then runs one search in a bare event loop for kWaitMs and
 * prints the sorted rows. Records pass from the client's receive thread to the application's
 * thread as queued calls, which insert them into the rows.
 */
#include "discovery/ListCommand.h"

#include "common/discovery_protocol/PosixSocketApi.h"
#include "common/startup/ClientOpening.h"
#include "discovery/DeviceListOutput.h"
#include "discovery/DeviceSearch.h"
#include "discovery/SortedDeviceRows.h"
#include "discovery/StartupProfile.h"
#include "platform/net/SystemAdapterSource.h"
#include "platform/ui/TerminalUi.h"
#include "platform/windows/LocalSocketWindows.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <iostream>

namespace kavex::discovery {

int listDevices(int& argc, char** argv, ListFormat format)
{
    QCoreApplication application(argc, argv);
    ui::TerminalUi terminal(std::cerr, QStringLiteral("discovery"));
    windows::LocalSocketWindows otherUtilities;
    protocol::PosixSocketApi sockets;
    net::SystemAdapterSource adapters;
    // Declared before the client, which ends the hand-over of records when it goes.
    SortedDeviceRows rows;
    DeviceSearch::DiscoveryClient client(sockets);

    // The terminal declines to close another utility, so the wait after
    // closing one never comes.
    startup::ClientOpening opening(startupProfile(), terminal, otherUtilities, [](int ms) { QThread::msleep(ms); });
    // An exit code from the sibling check comes first; any other client that did not open also
    // ends with 1.
    const startup::ClientOpeningResult opened = opening.open(client, nullptr);
    if (opened.exitCode)
        return *opened.exitCode;
    if (!opened.searchAvailable)
        return 1;

    // The record is copied into the queued call, which runs later on the application's thread;
    // rows is only touched there.
    client.setRecordStored([&application, &rows](const protocol::VyroInfoRecord& record) {
        QMetaObject::invokeMethod(&application, [&rows, record] { rows.insert(deviceRowOf(record)); },
                                  Qt::QueuedConnection);
    });
    client.StartReceiveThread();
    {
        // The search is scoped so that its destructor sends what is queued and waits for the
        // address thread before the rows are printed.
        DeviceSearch search(client, adapters);
        search.start();
        QTimer::singleShot(DeviceSearch::kWaitMs, &application, &QCoreApplication::quit);
        application.exec();
    }

    // Output is written whether or not a row arrived; an empty text list still prints the header
    // line.
    const QByteArray output = format == ListFormat::Json ? deviceListJson(rows.rows()) : deviceListText(rows.rows());
    std::cout.write(output.constData(), output.size());
    std::cout.flush();
    return 0;
}

}  // namespace kavex::discovery
