#pragma once
// The language chooser of `discovery`: lists the languages whose file is
// installed, stores the choice for the suite's next start and applies it to
// every window at once.

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace kavex::registry {
class Store;
}

namespace kavex::discovery {

class TFormMain;

class TFormLang : public QDialog {
    Q_OBJECT

public:
    // Builds the list once, from the files installed now. programFolder is
    // where the program's own language files lie.
    TFormLang(registry::Store& registry, TFormMain& formMain, QString programFolder);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void fitPrompt();
    void FormCreate();
    void btnOKClick();
    // The file in the program's folder, else in the suite's folder.
    QString languageFile(const QString& fileName, const QString& appPath) const;

    registry::Store& registry_;
    TFormMain& formMain_;
    QString programFolder_;
    int promptHeight_ = 0;  // LabLang's designed height, grown with the font

    QLabel* LabLang = nullptr;
    QComboBox* cbLang = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

}  // namespace kavex::discovery
