#pragma once
// Where the test page goes: the printing layer's queue, or the printer the
// user picks. Tests send the page into a PDF file instead.

class QPrinter;
class QString;
class QWidget;

namespace kavex::spoolkit {

class TestPageDevice
{
public:
    virtual ~TestPageDevice() = default;

    // Aims printer at the queue of that name.
    virtual void selectPrinter(QPrinter& printer, const QString& queue) = 0;
    // Lets the user pick the printer, copies and pages. The page prints
    // whether the user confirms or cancels.
    virtual void choosePrinter(QPrinter& printer, QWidget* owner) = 0;
};

}  // namespace kavex::spoolkit
