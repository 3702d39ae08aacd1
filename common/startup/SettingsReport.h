#pragma once
// What the registry store found wrong with the machine folder, told once at
// a program's start: hives it cannot read (which file, which line, and that
// the file was left untouched) and files that others may change. Without it
// a broken hive would only show later, as settings that cannot be changed.

#include "platform/registry/Exposure.h"
#include "platform/registry/HiveProblem.h"

#include <QString>

#include <vector>

class QWidget;

namespace kavex::registry {
class Store;
}
namespace kavex::ui {
class Ui;
}

namespace kavex::startup {

// One paragraph per finding; empty when there is nothing to tell.
QString settingsReportText(const std::vector<registry::HiveProblem>& problems,
                           const std::vector<registry::Exposure>& exposures);

// Shows the report in one warning box when there is one.
void reportSettings(registry::Store& store, ui::Ui& ui, QWidget* owner = nullptr);

}  // namespace kavex::startup
