#include "discovery/TFormLang.h"

#include "common/language/CharacterSet.h"
#include "common/language/SuiteLanguages.h"
#include "common/suite/SuiteKey.h"
#include "common/language/LanguageFiles.h"
#include "discovery/TFormMain.h"
#include "platform/registry/Store.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace kavex::discovery {

namespace {

const QString kBaseName = QStringLiteral("Discovery");

// Portuguese is loaded at start-up when chosen elsewhere, but not offered here.
bool offered(const language::SuiteLanguage& language)
{
    return language.id != language::kPortuguese;
}

}  // namespace

TFormLang::TFormLang(registry::Store& registry, TFormMain& formMain, QString programFolder)
    : QDialog(&formMain), registry_(registry), formMain_(formMain), programFolder_(std::move(programFolder))
{
    setObjectName(QStringLiteral("FormLang"));
    createControls();
    FormCreate();
}

void TFormLang::createControls()
{
    setWindowTitle(QStringLiteral("Select Language"));
    setFixedSize(267, 129);

    LabLang = new QLabel(QStringLiteral("Select the language you want to use and click OK. "), this);
    LabLang->setObjectName(QStringLiteral("LabLang"));
    LabLang->setWordWrap(true);
    LabLang->setGeometry(12, 14, 243, 26);

    cbLang = new QComboBox(this);
    cbLang->setObjectName(QStringLiteral("cbLang"));
    cbLang->setGeometry(18, 48, 230, cbLang->sizeHint().height());

    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(28, 89, 75, 25);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(164, 89, 75, 25);

    setTabOrder(btnOK, btnCancel);
    setTabOrder(btnCancel, cbLang);

    connect(btnOK, &QPushButton::clicked, this, &TFormLang::btnOKClick);
    // Escape closes the dialog too: QDialog's own key.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TFormLang::languageFile(const QString& fileName, const QString& appPath) const
{
    return language::findLanguageFile(fileName, programFolder_, appPath, registry_);
}

void TFormLang::FormCreate()
{
    const language::SuiteSettings settings = language::readSuiteSettings(registry_);
    for (const language::SuiteLanguage& language : language::suiteLanguages()) {
        if (offered(language) &&
            !languageFile(language::languageFileName(kBaseName, language), settings.appPath).isEmpty())
            cbLang->addItem(QLatin1String(language.name));
    }
    if (cbLang->count() == 0)
        return;
    cbLang->setCurrentIndex(0);
    const int stored = cbLang->findText(settings.language, Qt::MatchFixedString);
    if (stored >= 0)
        cbLang->setCurrentIndex(stored);
}

void TFormLang::btnOKClick()
{
    // With no language file installed there is nothing to choose.
    const language::SuiteLanguage* chosen = language::languageNamed(cbLang->currentText());
    if (!chosen) {
        accept();
        return;
    }

    // The key is made when missing: a new machine has no installer's key yet.
    QString appPath;
    registry::Key key;
    if (registry_.createKey(registry::RootKey::LocalMachine, suite::kSuiteKey, key) == win32::ERROR_SUCCESS) {
        appPath = language::readSuiteSettings(registry_).appPath;
        // A plain string: readers stop at the first NUL, so values that older
        // versions padded with NULs to 260 bytes still read the same.
        key.setString(suite::kLanguage, cbLang->currentText().toStdString());
    }

    formMain_.SetJapaneseCharset(chosen->id == language::kJapanese ? QStringLiteral("128") : QStringLiteral("1"));
    const QString file = languageFile(language::languageFileName(kBaseName, *chosen), appPath);
    if (!file.isEmpty())
        formMain_.OpenLanguageFile(file);
    formMain_.applyColumnCaptions();
    accept();
}

}  // namespace kavex::discovery
