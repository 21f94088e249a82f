// The navigation buttons' pictures on scaled screens: the same design, every edge on a whole
// device pixel where the design has straight edges.

#include <gtest/gtest.h>

#include <QImage>

#include "support/window_test.h"
#include "ui/main/navigation_pictures.h"

namespace velmo::ui {
namespace {

QImage Picture(CalendarStep step, qreal scale)
{
    return NavigationPicture(step, Qt::black)
        .pixmap(QSize(17, 19), scale)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

// Fully opaque black, fully transparent, or (false) a soft edge.
bool IsSharp(QRgb pixel)
{
    return qAlpha(pixel) == 0 || (qAlpha(pixel) == 255 && qGray(pixel) == 0);
}

// The square of 今月; the triangles' slopes are smoothed on scaled screens (below).
TEST(NavigationPictureTest, AtTwoHundredPercentEachDesignPixelIsTwoByTwo)
{
    const QImage design = Picture(CalendarStep::CurrentMonth, 1);
    ASSERT_EQ(design.size(), QSize(17, 19));
    const QImage doubled = Picture(CalendarStep::CurrentMonth, 2);
    ASSERT_EQ(doubled.size(), QSize(34, 38));
    for (int y = 0; y < doubled.height(); ++y)
        for (int x = 0; x < doubled.width(); ++x)
            ASSERT_EQ(doubled.pixel(x, y), design.pixel(x / 2, y / 2)) << x << "," << y;
}

TEST(NavigationPictureTest, AtOneHundredFiftyPercentTheEdgesStaySharp)
{
    const QImage picture = Picture(CalendarStep::CurrentMonth, 1.5);
    ASSERT_EQ(picture.size(), QSize(26, 29));
    int black = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            ASSERT_TRUE(IsSharp(picture.pixel(x, y))) << x << "," << y;
            black += qAlpha(picture.pixel(x, y)) == 255;
        }
    EXPECT_GT(black, 0);
}

// The triangles: smoothed, but where the design is black, so is the scaled picture's middle.
TEST(NavigationPictureTrianglesTest, ScaledPicturesCoverTheDesign)
{
    for (const CalendarStep step :
         {CalendarStep::PreviousYear, CalendarStep::PreviousMonth, CalendarStep::NextMonth, CalendarStep::NextYear}) {
        const QImage design = Picture(step, 1);
        const QImage doubled = Picture(step, 2);
        int covered = 0, black = 0;
        for (int y = 0; y < design.height(); ++y)
            for (int x = 0; x < design.width(); ++x) {
                if (qAlpha(design.pixel(x, y)) != 255)
                    continue;
                ++black;
                covered += qAlpha(doubled.pixel(2 * x + 1, 2 * y + 1)) > 0;
            }
        EXPECT_GT(black, 20);
        EXPECT_GE(covered, black * 9 / 10);
    }
}

}  // namespace
}  // namespace velmo::ui
