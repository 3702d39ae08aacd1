#pragma once

#include "platform/ui/FakeUi.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <map>

namespace kavex::spoolkit::testing {

// A FakeUi whose modal shows can act: a dialog named in onModal runs its
// action (show it, press its buttons) instead of only being recorded.
class ScriptedUi : public ui::FakeUi
{
public:
    std::map<QString, std::function<int(QDialog&)>> onModal;

    // Once the program has ended, nothing opens and no action runs.
    int showModal(QDialog& dialog) override
    {
        if (programEnded())
            return FakeUi::showModal(dialog);
        const int recorded = FakeUi::showModal(dialog);
        const auto action = onModal.find(dialog.objectName());
        return action == onModal.end() ? recorded : action->second(dialog);
    }
};

}  // namespace kavex::spoolkit::testing
