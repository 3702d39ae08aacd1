// sibling-window --title TITLE [--class CLASS] [--hold-udp-port PORT] [--ignore-close]
// A test stand-in for the suite's other utilities; see SiblingWindow.

#include "SiblingWindow.h"

#include "platform/windows/LocalSocketWindows.h"

#include <QCommandLineParser>
#include <QCoreApplication>


// Exits with 2 on a usage error, with 1 when start fails, and otherwise with the event loop's
// result.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A findable window that stands in for another utility."));
    parser.addHelpOption();
    const QCommandLineOption title(QStringLiteral("title"), QStringLiteral("Window title."), QStringLiteral("title"));
    const QCommandLineOption windowClass(QStringLiteral("class"), QStringLiteral("Window class."),
                                         QStringLiteral("class"), QStringLiteral("TApplication"));
    const QCommandLineOption udpPort(QStringLiteral("hold-udp-port"),
                                     QStringLiteral("Bind this UDP port on all addresses (nothing is sent)."),
                                     QStringLiteral("port"));
    const QCommandLineOption ignoreClose(QStringLiteral("ignore-close"),
                                         QStringLiteral("Log close and destroy but keep running."));
    parser.addOptions({title, windowClass, udpPort, ignoreClose});
    parser.process(app);

    QTextStream errors(stderr);
    if (!parser.isSet(title)) {
        errors << "sibling-window: --title is required" << Qt::endl;
        return 2;
    }
    SiblingWindow::Options options;
    options.window = {parser.value(windowClass), parser.value(title)};
    options.ignoreClose = parser.isSet(ignoreClose);
    if (parser.isSet(udpPort)) {
        bool valid = false;
        // Examples: "abc" fails to parse, and both "0" and "70000" are out of range, so each exits
        // with 2.
        const uint port = parser.value(udpPort).toUInt(&valid);
        if (!valid || port == 0 || port > 65535) {
            errors << "sibling-window: --hold-udp-port needs a port from 1 to 65535" << Qt::endl;
            return 2;
        }
        // Cannot truncate, since the value was checked to be between 1 and 65535.
        options.udpPort = static_cast<quint16>(port);
    }

    // Declared before sibling, so it outlives the object that refers to it.
    kavex::windows::LocalSocketWindows windows;
    QTextStream log(stdout);
    SiblingWindow sibling(windows, options, log);
    QString error;
    if (!sibling.start(error)) {
        errors << "sibling-window: " << error << Qt::endl;
        return 1;
    }
    // Runs until handle calls quit on Close or Destroy.
    return app.exec();
}
