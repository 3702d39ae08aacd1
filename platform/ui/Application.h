#pragma once

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>

namespace kavex::ui {

// The programs' application object. Screen readers see only the controls a
// window shows (ShownControlsAccessible). A SilentAbort thrown by an event handler
// ends that handler quietly and the event loop goes on. Any other error of a
// handler goes to the error reporter, and the event loop goes on too; without
// a reporter it passes through unchanged.
class Application : public QApplication {
    Q_OBJECT

public:
    using ErrorReporter = std::function<void(const QString& message)>;

    Application(int& argc, char** argv);

    // The programs show the message in an error box.
    void setErrorReporter(ErrorReporter reporter) { reporter_ = std::move(reporter); }
    // For an error that ends start-up; false without a reporter.
    bool reportError(const std::exception& error) const;

    bool notify(QObject* receiver, QEvent* event) override;

private:
    ErrorReporter reporter_;
};

}  // namespace kavex::ui
