/*
 * Checks how the Application treats exceptions thrown from event handlers. SilentAbort ends only
 * the handler, and the event loop keeps running. Other exceptions pass out of sendEvent unless an
 * error reporter is set; with a reporter set, the reporter receives the exception's message and
 * the loop goes on. Every test uses the single application that uiTestApplication provides.
 */
#include "platform/ui/SilentAbort.h"

#include "UiTestApplication.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace kavex::ui {
namespace {

TEST(Application, SilentAbortEndsTheClickHandlerQuietly) {
    uiTestApplication();
    QPushButton button("Open");
    int started = 0;
    int finished = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        ++started;
        // The throw ends the handler, so finished stays 0. The second click still reaching the
        // handler shows that the first abort left the button working.
        throw SilentAbort();
        ++finished;
    });

    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);

    EXPECT_EQ(started, 2);
    EXPECT_EQ(finished, 0);
}

TEST(Application, EventLoopRunsOnAfterASilentAbort) {
    Application& application = uiTestApplication();
    bool laterTimerRan = false;
    // The second timer is queued after this one. It running and exiting with 7 proves the
    // SilentAbort did not end exec.
    QTimer::singleShot(0, [] { throw SilentAbort(); });
    QTimer::singleShot(0, [&] {
        laterTimerRan = true;
        application.exit(7);
    });
    EXPECT_EQ(application.exec(), 7);
    EXPECT_TRUE(laterTimerRan);
}

class FailingHandler : public QObject {
public:
    bool event(QEvent*) override { throw std::runtime_error("handler failed"); }
};

TEST(Application, OtherExceptionsPassThroughWithoutAReporter) {
    uiTestApplication();
    FailingHandler failing;
    QEvent event(QEvent::User);
    EXPECT_THROW(QCoreApplication::sendEvent(&failing, &event), std::runtime_error);
}

TEST(Application, AReporterGetsTheHandlersErrorAndTheLoopGoesOn) {
    Application& application = uiTestApplication();
    QStringList reported;
    application.setErrorReporter([&](const QString& message) { reported << message; });
    FailingHandler failing;
    QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
    QTimer::singleShot(0, &application, [&] { application.exit(3); });
    EXPECT_EQ(application.exec(), 3);
    // The reporter is cleared before the checks so that later tests again see exceptions pass
    // through.
    application.setErrorReporter({});
    EXPECT_EQ(reported, QStringList{QStringLiteral("handler failed")});
}

}  // namespace
}  // namespace kavex::ui
