#pragma once

#include <QApplication>

namespace kavex::ui {

// The programs' application object. A SilentAbort thrown by an event handler
// ends that handler quietly and the event loop goes on; every other exception
// passes through unchanged.
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace kavex::ui
