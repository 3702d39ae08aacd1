/*
 * Compares the pictures with the resource drawings. The page strip must match, pixel for pixel,
 * the left part of the PNG whose height fits the screen's scale. The server picture must offer
 * drawings at 48, 60 and 96 pixels. One QGuiApplication is created for the whole suite, because
 * pageStrip reads its device pixel ratio.
 */
#include "spoolkit/resources/Pictures.h"

#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

namespace kavex::spoolkit {
namespace {

class WizardPicturesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Static because QGuiApplication keeps referring to argc and argv for as long as it lives.
        static int argc = 1;
        static char name[] = "spoolkit_resources_tests";
        static char* argv[] = {name, nullptr};
        // Never destroyed: Qt's own globals are gone by the time static objects die.
        static auto* application = new QGuiApplication(argc, argv);
        Q_UNUSED(application);
    }
};

// Also run on a screen scaled by 2 (see CMakeLists.txt).
TEST_F(WizardPicturesTest, PageStripIsTheDrawingForTheScreensScale)
{
    const qreal ratio = qApp->devicePixelRatio();
    const QPixmap strip = pageStrip();
    EXPECT_EQ(strip.deviceIndependentSize(), QSizeF(150, 339));
    // At ratio 1 this picks 339.png and a 150-pixel width. At ratio 2 it picks 678.png and a
    // 300-pixel width.
    const int drawnHeight = qRound(339 * ratio);
    const QImage drawing = QImage(QStringLiteral(":/spoolkit/pictures/page-strip/%1.png").arg(drawnHeight));
    ASSERT_FALSE(drawing.isNull()) << "no drawing " << drawnHeight << " pixels high";
    const QImage expected = drawing.copy(0, 0, qRound(150 * ratio), drawnHeight)
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Both images are converted to the same format, so the comparison looks at pixels rather than
    // storage formats.
    EXPECT_TRUE(strip.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) == expected)
        << "the strip is not the drawing for this scale";
}

TEST_F(WizardPicturesTest, TheServerIsDrawnForItsPlaceAtEveryScale)
{
    const QList<QSize> sizes = loadPicture(Picture::ServerPicture).availableSizes();
    for (const int edge : {48, 60, 96}) {
        SCOPED_TRACE(edge);
        EXPECT_TRUE(sizes.contains(QSize(edge, edge)));
    }
}

}  // namespace
}  // namespace kavex::spoolkit
