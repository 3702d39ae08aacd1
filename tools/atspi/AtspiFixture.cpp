// atspi-fixture: a window with one control of each kind the accessibility
// check must judge, for the harness's own test: a named button that retitles
// the window when pressed, a button without a name, a hidden field and an
// empty label.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Fixture"));
    auto* layout = new QVBoxLayout(&window);

    auto* rename = new QPushButton(QStringLiteral("Rename"));
    QObject::connect(rename, &QPushButton::clicked,
                     [&window] { window.setWindowTitle(QStringLiteral("Renamed")); });
    layout->addWidget(rename);

    auto* unnamed = new QPushButton;
    unnamed->setIcon(window.style()->standardIcon(QStyle::SP_DialogOkButton));
    layout->addWidget(unnamed);

    auto* hidden = new QLineEdit;
    hidden->setAccessibleName(QStringLiteral("Hidden field"));
    layout->addWidget(hidden);
    hidden->hide();

    layout->addWidget(new QLabel);

    window.show();
    return application.exec();
}
