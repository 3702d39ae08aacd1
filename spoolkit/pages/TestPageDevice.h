#pragma once
// Where the test page goes once it is laid out in a PDF file: a queue of
// the spooler, or a file the user chose. Tests keep the pages in a file of
// their own instead.

#include "platform/win32/Win32Types.h"

#include <QString>

#include <filesystem>

class QWidget;

namespace kavex::spoolkit {

// What the print dialog left: a queue, or a file to print into.
struct ChosenPrinter
{
    QString queue;
    QString file;  // not empty: the page goes into this file, on no queue
    int copies = 1;
};

class TestPageDevice
{
public:
    virtual ~TestPageDevice() = default;

    // Lets the user pick the printer, copies and pages. The page prints
    // whether the user confirms or cancels: on the printer the dialog
    // started with after a cancel.
    virtual ChosenPrinter choosePrinter(QWidget* owner) = 0;
    // Hands the page to the queue; ERROR_SUCCESS once it is taken.
    virtual win32::LONG print(const QString& queue, const std::filesystem::path& pdf, int copies) = 0;
};

}  // namespace kavex::spoolkit
