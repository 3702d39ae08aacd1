/*
 * Wraps each event dispatch so that exceptions from handlers are caught at notify instead of
 * leaving the event loop.
 */
#include "platform/ui/Application.h"

#include "platform/ui/ShownControlsAccessible.h"
#include "platform/ui/SilentAbort.h"

namespace kavex::ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    ShownControlsAccessible::install();
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const SilentAbort&) {
        return false;
    } catch (const std::exception& error) {
        // throw; rethrows the original exception object with its dynamic type; exceptions not
        // derived from std::exception are never caught here.
        if (!reportError(error))
            throw;
        return false;
    }
}

bool Application::reportError(const std::exception& error) const {
    if (!reporter_)
        return false;
    reporter_(QString::fromLocal8Bit(error.what()));
    return true;
}

}  // namespace kavex::ui
