#pragma once
// Which Qt objects the language files translate, and how their text is read
// and set: the one table that maps the designed component kinds onto the Qt
// classes our windows use. A component is of the first kind in this order
// that its class is or derives from:
//
//   kind          Qt class                              text
//   Button        QPushButton                           text()
//   SpeedButton   QToolButton                           text()
//   Label         QLabel (also static texts), unless    text(), set as plain text
//                 it shows a picture (an image)
//   OpenDialog    QFileDialog                           windowTitle()
//   MenuItem      QAction                               text()
//                 QMenu placed in a menu or menu bar    title()
//   CheckBox      QCheckBox                             text()
//   GroupBox      QGroupBox (also radio groups)         title()
//   RadioButton   QRadioButton                          text()
//   TabSheet      a page of a QTabWidget                its tab's text
//   StatusBar     QStatusBar                            each panel's text
//
// The panels of a status bar are the QLabels placed on it, in the order they
// were added. Panels and charts in the designed sense have no Qt class here:
// our windows use plain QFrames and QWidgets as containers, which show no
// text, and no window holds a chart. A QMenu used as a popup menu is not a
// menu item; the items in it are.

#include <QString>
#include <QStringList>

#include <optional>

class QObject;
class QStatusBar;

namespace kavex::language {

enum class ComponentKind { Button, SpeedButton, Label, OpenDialog, MenuItem, CheckBox, GroupBox, RadioButton,
                           TabSheet, StatusBar };

std::optional<ComponentKind> componentKind(const QObject& component);

// The text of a component of every kind but StatusBar.
QString componentText(const QObject& component, ComponentKind kind);
void setComponentText(QObject& component, ComponentKind kind, const QString& text);

QStringList statusPanelTexts(const QStatusBar& bar);
// False, and nothing changes, when the bar has no such panel.
bool setStatusPanelText(QStatusBar& bar, qsizetype panel, const QString& text);

}  // namespace kavex::language
