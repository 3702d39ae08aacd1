#pragma once
// The About box both programs show from their window menu: the program's
// icon (a link to the maker's web site), title, copyright, version and OK.
// Created once at start-up, shown modally, closed by OK, Escape, Enter (the
// dialog's own keys: OK is the default button) or a click elsewhere. Tab
// reaches the icon when it is a link; Enter or Space there follow it.

#include "common/about/AboutDesign.h"

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;

namespace kavex::registry {
class Store;
}
namespace kavex::shell {
class Shell;
}

namespace kavex::about {

class IconLink;

// Used when the suite's registry key names no brand address.
inline constexpr char kMakerAddress[] = "www.kavex.example";
// Shown until the suite's registry key supplies the copyright text.
inline constexpr char kMakerCopyright[] = "Copyright (C) 2026 Kavex. All rights reserved.";

class Tdialog1 : public QDialog {
    Q_OBJECT

public:
    // Reads Copyright and BrandUrl from the suite's key once, here; a later
    // change shows after a restart. The shell must outlive the box.
    Tdialog1(const AboutDesign& design, registry::Store& registry, shell::Shell& shell, QWidget* parent = nullptr);

    // The main window composes the text (formatAppVersion) each time it shows.
    void setAppVersion(const QString& text);

    // The address a click on the icon opens; empty when the icon is no link.
    QString linkTarget() const;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createControls(const AboutDesign& design);
    void FormCreate(registry::Store& registry);
    void Image1Click();

    shell::Shell& shell_;
    AboutPlacement placement_;
    QString linkTarget_;  // empty: the icon is no link

    QFrame* Bevel1 = nullptr;
    IconLink* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* LabAppVer = nullptr;
    QPushButton* btnOK = nullptr;
};

}  // namespace kavex::about
