/*
 * Checks that a window's accessible tree lists only the controls it shows. Hidden controls,
 * controls inside hidden panels, and pictures marked decorative are left out, and a framed panel
 * lists only its shown labels that have text. treeOf walks the tree, checking that each child's
 * index and parent agree. It prints each child as a "role:name" line, with the role in hexadecimal
 * and two spaces of indent per level, so whole trees compare as strings.
 */
#include "platform/ui/ShownControlsAccessible.h"

#include "UiTestApplication.h"

#include <QAccessible>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kavex::ui {
namespace {

// Each object of the tree below root as "role:name", children indented.
QStringList treeOf(QAccessibleInterface* root, int depth = 0)
{
    QStringList lines;
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        EXPECT_NE(child, nullptr);
        if (!child)
            continue;
        // Both directions of the tree must agree: the child found at index i reports index i, and
        // its parent is root.
        EXPECT_EQ(root->indexOfChild(child), i);
        EXPECT_EQ(child->parent(), root);
        // The role is written in hexadecimal, in the same form as line(), so both sides of a
        // comparison are formatted alike.
        lines << QString(depth * 2, u' ') + QString::number(child->role(), 16) + u':' + child->text(QAccessible::Name);
        lines << treeOf(child, depth + 1);
    }
    return lines;
}

// Builds one expected line in the same form that treeOf produces.
QString line(QAccessible::Role role, const QString& name, int depth = 0)
{
    return QString(depth * 2, u' ') + QString::number(role, 16) + u':' + name;
}

TEST(ShownControlsAccessible, WindowsListOnlyTheControlsTheyShow)
{
    uiTestApplication();
    QDialog dialog;
    dialog.setWindowTitle("TCP/IP Properties");
    auto* picture = new QLabel(&dialog);
    picture->setPixmap(QPixmap(16, 16));
    // Once marked decorative, the picture gets no entry at all in the tree.
    markDecorative(*picture);
    auto* otherPlatformButton = new QPushButton("&OK", &dialog);
    otherPlatformButton->hide();
    // The expected name is the title without its mnemonic ampersand and surrounding blanks: " IP
    // &Address " becomes "IP Address".
    auto* group = new QGroupBox(" IP &Address ", &dialog);
    auto* address = new QLineEdit(group);
    address->setAccessibleName("IP Address");
    auto* otherPanel = new QWidget(group);
    new QLineEdit(otherPanel);
    otherPanel->hide();
    // This button is listed as "Cancel", without the ampersand.
    new QPushButton("&Cancel", &dialog);
    dialog.show();

    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&dialog);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->role(), QAccessible::Dialog);
    EXPECT_EQ(root->text(QAccessible::Name), "TCP/IP Properties");
    EXPECT_EQ(treeOf(root).join(u'\n').toStdString(), (QStringList{line(QAccessible::Grouping, "IP Address"),
                                                                  line(QAccessible::EditableText, "IP Address", 1),
                                                                  line(QAccessible::Button, "Cancel")})
                                                         .join(u'\n')
                                                         .toStdString());

    // Shown again, a control is listed again.
    otherPlatformButton->show();
    // The count is three: the group, Cancel and the OK button shown again. The same interface
    // reflects the change without being queried anew.
    EXPECT_EQ(root->childCount(), 3);
}

TEST(ShownControlsAccessible, AFramedPanelListsOnlyItsShownLabelsThatSaySomething)
{
    uiTestApplication();
    QDialog dialog;
    auto* panel = new QFrame(&dialog);
    panel->setFrameShape(QFrame::Panel);
    new QLabel("Click Next to continue.", panel);
    // This label has no text, so it says nothing and is left out.
    new QLabel(panel);  // a value not known yet
    auto* textPart = new QLabel("Printer Setting Found:", panel);
    textPart->hide();
    dialog.show();

    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&dialog);
    ASSERT_NE(root, nullptr);
    // The panel is listed as a Border with an empty name and holds only the label with text; the
    // hidden label is absent.
    EXPECT_EQ(treeOf(root).join(u'\n').toStdString(),
              (QStringList{line(QAccessible::Border, ""), line(QAccessible::StaticText, "Click Next to continue.", 1)})
                  .join(u'\n')
                  .toStdString());
}

}  // namespace
}  // namespace kavex::ui
