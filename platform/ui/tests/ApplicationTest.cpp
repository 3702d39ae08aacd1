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
    QTimer::singleShot(0, [] { throw SilentAbort(); });
    QTimer::singleShot(0, [&] {
        laterTimerRan = true;
        application.exit(7);
    });
    EXPECT_EQ(application.exec(), 7);
    EXPECT_TRUE(laterTimerRan);
}

TEST(Application, OtherExceptionsAreNotSwallowed) {
    uiTestApplication();
    class Failing : public QObject {
    public:
        bool event(QEvent*) override { throw std::runtime_error("handler failed"); }
    } failing;
    QEvent event(QEvent::User);
    EXPECT_THROW(QCoreApplication::sendEvent(&failing, &event), std::runtime_error);
}

}  // namespace
}  // namespace kavex::ui
