/*
 * Reads both variables from the given environment; the default argument makes that the process
 * environment.
 */
#include "platform/ui/MakeUi.h"

#include "platform/ui/AnswerFileUi.h"
#include "platform/ui/QtUi.h"

namespace kavex::ui {

std::unique_ptr<Ui> makeUi(const QProcessEnvironment& environment) {
    const QString answers = environment.value(QStringLiteral("KAVEX_UI_ANSWERS"));
    const QString log = environment.value(QStringLiteral("KAVEX_UI_LOG"));
    // Either variable alone is enough for AnswerFileUi; the other is passed on as empty.
    if (answers.isEmpty() && log.isEmpty())
        return std::make_unique<QtUi>();
    return std::make_unique<AnswerFileUi>(answers, log);
}

}  // namespace kavex::ui
