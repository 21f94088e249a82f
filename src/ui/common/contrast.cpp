/*
 * Measures the contrast of two colours from their luminances and searches for a readable colour by
 * changing lightness alone.
 */
#include "ui/common/contrast.h"

#include <QPalette>
#include <algorithm>
#include <cmath>

namespace velmo::ui {
namespace {

double Linear(double channel)
{
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& color)
{
    return 0.2126 * Linear(color.redF()) + 0.7152 * Linear(color.greenF()) + 0.0722 * Linear(color.blueF());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double first = Luminance(a);
    const double second = Luminance(b);
    // The larger luminance goes on top, so the order of the arguments does not matter. Black and
    // white give 1.05 / 0.05 = 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor ReadableOn(const QColor& wanted, const QColor& background, double least)
{
    if (ContrastRatio(wanted, background) >= least)
        return wanted;
    const QColor hsl = wanted.toHsl();
    const int lightness = hsl.lightness();
    for (int step = 1; step <= 255; ++step) {
        // Works outwards with the darker candidate first, so a tie goes to the darker one: from
        // 100 it tries 99, 101, 98, 102.
        for (const int candidate : {lightness - step, lightness + step}) {
            if (candidate < 0 || candidate > 255)
                continue;
            const QColor moved = QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), candidate).toRgb();
            if (ContrastRatio(moved, background) >= least)
                return moved;
        }
    }
    // Reached only when `least` is out of reach even at lightness 0 and 255; the better of the two
    // extremes is returned, black on a tie.
    return ContrastRatio(Qt::black, background) >= ContrastRatio(Qt::white, background) ? QColor(Qt::black)
                                                                                        : QColor(Qt::white);
}

bool IsDark(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

}  // namespace velmo::ui
