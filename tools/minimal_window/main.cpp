// minimal-window: the smallest Qt Widgets program that shows a window and
// can be found and closed like the suite's programs. Benchmarks start it
// beside a real program to tell the cost of Qt itself from the program's own.

#include "platform/windows/LocalSocketWindows.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("minimal"));
    window.resize(559, 227);
    kavex::windows::LocalSocketWindows windows;
    const auto registration = windows.publish({QStringLiteral("TMinimal"), QStringLiteral("Minimal")},
                                              [&window](kavex::windows::WindowMessage message) {
                                                  if (message == kavex::windows::WindowMessage::Close)
                                                      window.close();
                                              });
    window.show();
    return application.exec();
}
