/*
 * Checks through loadPicture that each picture has square, partly opaque drawings at the sizes
 * screens ask for, and that the five device images differ from one another. One QGuiApplication is
 * created for the whole suite before any test, since pixmaps cannot be made without one.
 */
#include "discovery/resources/Pictures.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <set>

namespace kavex::discovery {
namespace {

class PicturesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // These are static because QGuiApplication keeps references to argc and argv for its whole
        // lifetime.
        static int argc = 1;
        static char name[] = "discovery_resources_tests";
        static char* argv[] = {name, nullptr};
        // Never destroyed: Qt's own globals are gone by the time static objects die.
        static auto* application = new QGuiApplication(argc, argv);
        Q_UNUSED(application);
    }
};

// ComputerNetwork is left out because it has no 16- or 20-pixel drawings. It is tested on its own
// below.
constexpr Picture kAllPictures[] = {
    Picture::DeviceRouterWithPrinter, Picture::DeviceAccessPoint, Picture::DeviceTower,
    Picture::DeviceTowerPlus,         Picture::DeviceUsbAdapter,  Picture::ConfigureGlyph,
    Picture::SearchGlyph,             Picture::ExitGlyph,         Picture::ProgramIcon,
};

// Returns true at the first pixel whose alpha is above zero. An image with no pixels, or one that
// is fully transparent, gives false.
bool hasVisiblePixels(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

TEST_F(PicturesTest, EveryPictureHasDrawingsForNormalAndLargeScreens)
{
    for (const Picture picture : kAllPictures) {
        SCOPED_TRACE(static_cast<int>(picture));
        const QIcon icon = loadPicture(picture);
        const QList<QSize> sizes = icon.availableSizes();
        // 32 and 40 are the doubles of 16 and 20, the drawings for screens scaled by two.
        for (const int edge : {16, 20, 32, 40}) {
            SCOPED_TRACE(edge);
            ASSERT_TRUE(sizes.contains(QSize(edge, edge)));
            const QImage image = icon.pixmap(QSize(edge, edge)).toImage();
            // A pixmap can be smaller than the size asked for, so this fails when no drawing fills
            // the whole size.
            EXPECT_EQ(image.size(), QSize(edge, edge));
            EXPECT_TRUE(hasVisiblePixels(image));
        }
    }
}

TEST_F(PicturesTest, TheTcpipDialogsPictureIsDrawnForItsPlaceAtEveryScale)
{
    const QIcon icon = loadPicture(Picture::ComputerNetwork);
    // 64 is the doubled drawing of the 32-pixel place, and 40 serves that place on a 120 dpi
    // screen.
    for (const int edge : {32, 40, 64}) {
        SCOPED_TRACE(edge);
        ASSERT_TRUE(icon.availableSizes().contains(QSize(edge, edge)));
        EXPECT_TRUE(hasVisiblePixels(icon.pixmap(QSize(edge, edge)).toImage()));
    }
}

TEST_F(PicturesTest, DeviceImagesAreFiveDifferentPictures)
{
    std::set<QByteArray> drawings;
    for (const Picture picture : kDeviceImages) {
        const QImage image = loadPicture(picture).pixmap(QSize(16, 16)).toImage();
        // The raw bytes of each 16-pixel image are the key, so identical drawings collapse into
        // one entry and the count falls below five.
        drawings.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    EXPECT_EQ(drawings.size(), kDeviceImages.size());
}

}  // namespace
}  // namespace kavex::discovery
