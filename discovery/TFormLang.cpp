#include "discovery/TFormLang.h"

#include "common/language/CharacterSet.h"
#include "common/language/SuiteLanguages.h"
#include "common/suite/SuiteKey.h"
#include "common/language/LanguageFiles.h"
#include "discovery/TFormMain.h"
#include "platform/registry/Store.h"
#include "platform/ui/GrowWithFont.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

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
    ui::growWithFont(*this);
    promptHeight_ = LabLang->height();
    FormCreate();
}

void TFormLang::showEvent(QShowEvent* event)
{
    fitPrompt();
    QDialog::showEvent(event);
}

void TFormLang::fitPrompt()
{
    // A prompt that needs more lines than designed (a larger font, a longer
    // translation) pushes the list and the buttons down.
    const int wanted = std::max(promptHeight_, LabLang->heightForWidth(LabLang->width()));
    const int extra = wanted - LabLang->height();
    if (extra == 0)
        return;
    LabLang->resize(LabLang->width(), wanted);
    for (QWidget* below : {static_cast<QWidget*>(cbLang), static_cast<QWidget*>(btnOK),
                           static_cast<QWidget*>(btnCancel)})
        below->move(below->x(), below->y() + extra);
    setFixedSize(width(), height() + extra);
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
    // Screen readers name a drop-down list by its label: on Linux Qt gives
    // the list's name to the chosen item.
    LabLang->setBuddy(cbLang);
    cbLang->view()->setAccessibleName(QStringLiteral("Languages"));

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
