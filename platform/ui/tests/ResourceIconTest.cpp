/*
 * Checks iconFromFolder, which builds a QIcon from a folder holding one PNG per drawn size.
 * IconFolder writes each size as a solid, fully opaque colour of its own. The centre pixel of any
 * pixmap therefore tells which drawing it was scaled from. The tests cover choosing the drawing
 * for each size and scale, the disabled look, and files that cannot be read or folders with no
 * drawings.
 */
#include "platform/ui/ResourceIcon.h"

#include "UiTestApplication.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kavex::ui {
namespace {

// A folder as the build makes them, one PNG per drawn size; each size filled
// with a colour of its own, so that a pixmap tells which file it came from.
class IconFolder {
public:
    IconFolder()
    {
        // The files are written as "16.png", "32.png" and "64.png" in the temporary folder.
        for (const auto& [edge, colour] : kDrawings) {
            QImage image(edge, edge, QImage::Format_ARGB32);
            image.fill(colour);
            image.save(folder_.filePath(QString::number(edge) + QStringLiteral(".png")), "PNG");
        }
    }
    QString path() const { return folder_.path(); }
    QString filePath(const QString& name) const { return folder_.filePath(name); }

    // One opaque colour per edge: red for 16, green for 32, blue for 64. Scaling keeps a solid
    // colour exact at the centre.
    static constexpr std::pair<int, QRgb> kDrawings[] = {{16, 0xffff0000}, {32, 0xff00ff00}, {64, 0xff0000ff}};

private:
    QTemporaryDir folder_;
};

QRgb centreOf(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage();
    // The centre pixel is read, away from the borders where scaling might blend in transparent
    // pixels.
    return image.pixel(image.width() / 2, image.height() / 2);
}

TEST(IconFromFolder, DrawsEachSizeFromTheSmallestDrawingThatCoversIt)
{
    uiTestApplication();
    const IconFolder folder;
    const QIcon icon = iconFromFolder(folder.path());
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {64, 64}}));
    const struct {
        int edge;
        qreal scale;
        QSize pixels;
        QRgb from;
    } cases[] = {
        {16, 1, {16, 16}, 0xffff0000},   {20, 1, {20, 20}, 0xff00ff00}, {16, 2, {32, 32}, 0xff00ff00},
        {32, 2, {64, 64}, 0xff0000ff},   {48, 1, {48, 48}, 0xff0000ff},
        {128, 1, {64, 64}, 0xff0000ff},  // never drawn larger than the largest
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.edge << " at " << c.scale);
        const QPixmap pixmap = icon.pixmap(QSize(c.edge, c.edge), c.scale);
        EXPECT_EQ(pixmap.size(), c.pixels);
        EXPECT_EQ(centreOf(pixmap), c.from);
    }
}

TEST(IconFromFolder, DrawsTheDisabledLookOfTheFittingDrawing)
{
    uiTestApplication();
    const IconFolder folder;
    const QIcon icon = iconFromFolder(folder.path());
    const QPixmap disabled = icon.pixmap(QSize(32, 32), QIcon::Disabled);
    EXPECT_EQ(disabled.size(), QSize(32, 32));
    // The disabled pixmap has the same size but a different centre colour, so it is drawn in its
    // own look from the fitting drawing.
    EXPECT_NE(centreOf(disabled), centreOf(icon.pixmap(QSize(32, 32))));
}

TEST(IconFromFolder, LeavesOutFilesItCannotReadAndIsNullWithoutDrawings)
{
    uiTestApplication();
    const IconFolder folder;
    // A "128.png" that is not a picture is left out. The sizes stay three, and a request for 128
    // gets the blue 64-pixel drawing.
    QFile broken(folder.filePath(QStringLiteral("128.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    const QIcon icon = iconFromFolder(folder.path());
    EXPECT_EQ(icon.availableSizes().size(), 3);
    EXPECT_EQ(centreOf(icon.pixmap(QSize(128, 128))), 0xff0000ff);

    const QTemporaryDir empty;
    // An empty folder and a missing folder both give a null icon, and its pixmap is null as well.
    EXPECT_TRUE(iconFromFolder(empty.path()).isNull());
    EXPECT_TRUE(iconFromFolder(empty.filePath(QStringLiteral("missing"))).isNull());
    EXPECT_TRUE(iconFromFolder(empty.path()).pixmap(QSize(16, 16)).isNull());
}

}  // namespace
}  // namespace kavex::ui
