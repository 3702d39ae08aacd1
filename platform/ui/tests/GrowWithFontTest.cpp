/*
 * Checks growWithFont, which scales a fixed-size window and its named controls by a factor taken
 * from the window's font. The returned factor equals fontGrowth for that font and is above 1 only
 * for the larger font. Every rectangle is scaled edge by edge, so controls that touch go on
 * touching, while a control without an object name is not moved.
 */
#include "platform/ui/GrowWithFont.h"

#include "UiTestApplication.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cmath>

namespace kavex::ui {
namespace {

TEST(GrowWithFont, GrowsAFixedWindowAndItsControlsByItsFontsLineHeight)
{
    uiTestApplication();
    const struct {
        const char* name;
        int pixelSize;
        bool grows;
    } cases[] = {
        {"smaller than the design's", 8, false},
        {"twice the design's", 22, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget dialog;
        QFont font = dialog.font();
        font.setPixelSize(c.pixelSize);
        dialog.setFont(font);
        // This is the design size. A fixed size keeps minimum and maximum equal, which must still
        // hold after growing.
        dialog.setFixedSize(390, 380);
        auto* group = new QGroupBox(" DNS ", &dialog);
        group->setObjectName("GroupBox2");
        group->setGeometry(8, 232, 374, 106);
        auto* host = new QLineEdit(group);
        host->setObjectName("edtHost");
        host->setGeometry(48, 2, 116, 21);
        auto* domain = new QLineEdit(group);
        domain->setObjectName("edtDomain");
        // Both edges are scaled and widths are derived from them. The right edge of edtHost plus
        // one and the left edge of edtDomain are both 164, so both map to lround(164 * factor) and
        // stay touching.
        domain->setGeometry(164, 2, 100, 21);  // touching edtHost
        auto* unnamed = new QCheckBox(&dialog);
        unnamed->setGeometry(8, 82, 200, 18);

        const double factor = growWithFont(dialog);
        EXPECT_EQ(factor > 1.0, c.grows);
        EXPECT_DOUBLE_EQ(factor, fontGrowth(font));
        const auto grown = [factor](int coordinate) { return static_cast<int>(std::lround(coordinate * factor)); };
        EXPECT_EQ(dialog.size(), QSize(grown(390), grown(380)));
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
        // The exclusive edges are 382 (8 + 374) and 338 (232 + 106). Each is scaled, and then one
        // is taken off to give QRect's inclusive right and bottom.
        EXPECT_EQ(group->geometry(), QRect(QPoint(grown(8), grown(232)), QPoint(grown(382) - 1, grown(338) - 1)));
        EXPECT_EQ(host->geometry().topLeft(), QPoint(grown(48), grown(2)));
        EXPECT_EQ(host->geometry().right() + 1, domain->geometry().left());
        EXPECT_EQ(unnamed->geometry(), QRect(8, 82, 200, 18)) << "only designed controls are placed";
    }
}

}  // namespace
}  // namespace kavex::ui
