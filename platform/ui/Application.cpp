#include "platform/ui/Application.h"

#include "platform/ui/SilentAbort.h"

namespace kavex::ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const SilentAbort&) {
        return false;
    }
}

}  // namespace kavex::ui
