/*
 * Builds the start-up warning from the registry store's findings: one paragraph per unusable hive,
 * then one per exposed path, separated by blank lines. reportSettings shows that text in a single
 * warning box, and only when there is at least one finding.
 */
#include "common/startup/SettingsReport.h"

#include "platform/registry/Store.h"
#include "platform/ui/MessageBoxTypes.h"
#include "platform/ui/Ui.h"

#include <QStringList>

namespace kavex::startup {
namespace {

QString pathText(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

QString problemText(const registry::HiveProblem& problem)
{
    const QString where = problem.line > 0 ? QStringLiteral("line %1: ").arg(problem.line) : QString();
    return QStringLiteral("The settings file %1 cannot be used (%2%3). It was left untouched; until it is repaired, "
                          "its settings can be read up to the fault but not changed.")
        .arg(pathText(problem.file), where, QString::fromStdString(problem.reason));
}

QString exposureText(const registry::Exposure& exposure)
{
    return QStringLiteral("Someone else may change the settings through %1: %2.")
        .arg(pathText(exposure.path), QString::fromStdString(exposure.reason));
}

}  // namespace

QString settingsReportText(const std::vector<registry::HiveProblem>& problems,
                           const std::vector<registry::Exposure>& exposures)
{
    QStringList paragraphs;
    for (const registry::HiveProblem& problem : problems)
        paragraphs.append(problemText(problem));
    for (const registry::Exposure& exposure : exposures)
        paragraphs.append(exposureText(exposure));
    // With no findings the join is an empty string, which reportSettings takes as nothing to tell.
    return paragraphs.join(QStringLiteral("\n\n"));
}

void reportSettings(registry::Store& store, ui::Ui& ui, QWidget* owner)
{
    const QString text = settingsReportText(store.problems(), store.exposures());
    // The caption and the warning icon are fixed; owner may be null.
    if (!text.isEmpty())
        ui.messageBox(owner, text, QStringLiteral("Warning"), ui::MB_OK | ui::MB_ICONWARNING);
}

}  // namespace kavex::startup
