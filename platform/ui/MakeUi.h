#pragma once

#include "platform/ui/Ui.h"

#include <QProcessEnvironment>

#include <memory>

namespace kavex::ui {

// The backend for a program's main: an AnswerFileUi when KAVEX_UI_ANSWERS or
// KAVEX_UI_LOG is set (to the answer file and the log file), the real QtUi
// otherwise.
std::unique_ptr<Ui> makeUi(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

}  // namespace kavex::ui
