#pragma once
// The main window's services for a run in a network lab: the real sockets,
// adapters and clock, and fakes for everything else. For the lab tests and
// the benchmarks that put the window in this process.

#include "common/discovery_protocol/PosixSocketApi.h"
#include "discovery/DiscoveryServices.h"
#include "discovery/tests/EmulatedNetwork.h"
#include "platform/net/SystemAdapterSource.h"
#include "platform/proxy/FakeProxySettings.h"
#include "platform/registry/Store.h"
#include "platform/shell/RecordingShell.h"
#include "platform/system/FakeSystem.h"
#include "platform/system/MonotonicClock.h"
#include "platform/ui/FakeUi.h"
#include "platform/windows/FakeTopLevelWindows.h"

#include <QTemporaryDir>

namespace kavex::discovery {

struct LabWindowServices
{
    DiscoveryServices services()
    {
        return {registry, system, ui, windows, shell, proxySettings, adapters, sockets, network.settings, clock,
                program.path()};
    }

    QTemporaryDir program;
    QTemporaryDir machine;
    registry::Store registry{machine.path().toStdString()};
    system::FakeSystem system;
    ui::FakeUi ui;
    windows::FakeTopLevelWindows windows;
    shell::RecordingShell shell;
    proxy::FakeProxySettings proxySettings;
    net::SystemAdapterSource adapters;
    protocol::PosixSocketApi sockets;
    EmulatedNetwork network{registry, system};
    system::MonotonicClock clock;
};

}  // namespace kavex::discovery
