// The main of every GoogleTest program that creates widgets: one application
// object for the whole run, as in the real programs, on the offscreen platform
// unless the run names another (test discovery runs the program without the
// tests' environment).
//
// No test may reach the machine's own print system or message buses, which
// Qt's printing, libcups's search for network printers and the desktop's
// settings ask: all point at sockets that do not exist. A test that needs one
// starts its own and names it.

#include "tools/widget_test_main/NoSystemServices.h"

#include "platform/ui/Application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("CUPS_SERVER", kavex::testing::kNoCupsServer);
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", kavex::testing::kNoSystemBus);
    qputenv("DBUS_SESSION_BUS_ADDRESS", kavex::testing::kNoSessionBus);
    kavex::ui::Application application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
