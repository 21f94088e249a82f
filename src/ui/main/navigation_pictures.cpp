/*
 * Paints the navigation symbols in code, once for each entry of Scales, and gathers them in one
 * icon. Shapes are laid out on a 17 x 19 grid and scaled while drawing, not afterwards. Only
 * left-pointing forms are drawn; the forward steps flip the finished image.
 */
#include "ui/main/navigation_pictures.h"

#include <QPainter>
#include <QPolygonF>

namespace velmo::ui {
namespace {

constexpr int Width = 17;
constexpr int Height = 19;
constexpr qreal Scales[] = {1, 1.5, 2, 3};

// Draws the left-pointing form of a picture at `scale`; the right-pointing ones are its mirror
// image. Bars and squares keep whole device pixels; the triangles' slopes are smoothed above 1.
QImage LeftPicture(CalendarStep step, qreal scale, const QColor& ink)
{
    QImage image(qRound(Width * scale), qRound(Height * scale), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    const auto block = [&](int left, int top, int width, int height) {
        const QPoint topLeft(qRound(left * scale), qRound(top * scale));
        // Both edges are rounded, not the width: at 1.5 a bar from 3 to 5 runs from 5 to 8, three
        // pixels wide. QRect's second corner is inclusive, so one is taken off.
        const QPoint end(qRound((left + width) * scale), qRound((top + height) * scale));
        painter.drawRect(QRect(topLeft, end - QPoint(1, 1)));
    };
    const auto triangle = [&](int tipLeft) {
        painter.setRenderHint(QPainter::Antialiasing, scale != 1);
        const QPolygonF shape({QPointF(tipLeft, 9), QPointF(tipLeft + 6, 3), QPointF(tipLeft + 6, 15)});
        painter.drawPolygon(scale == 1 ? QPolygonF(shape.toPolygon()) : QTransform::fromScale(scale, scale).map(shape));
    };
    switch (step) {
    case CalendarStep::CurrentMonth:
        block(5, 6, 7, 7);
        break;
    case CalendarStep::PreviousMonth:
    case CalendarStep::NextMonth:
        triangle(5);
        break;
    case CalendarStep::PreviousYear:
    case CalendarStep::NextYear:
        // The bar comes first, before triangle() may switch antialiasing on for the painter.
        block(3, 3, 2, 13);
        triangle(7);
        break;
    }
    return image;
}

}  // namespace

QIcon NavigationPicture(CalendarStep step, const QColor& ink)
{
    QIcon icon;
    for (const qreal scale : Scales) {
        QImage image = LeftPicture(step, scale, ink);
        if (step == CalendarStep::NextMonth || step == CalendarStep::NextYear)
            image = image.mirrored(true, false);
        QPixmap picture = QPixmap::fromImage(image);
        // The ratio keeps the logical size: the 26 x 29 pixels at 1.5 still count as about 17 x
        // 19.
        picture.setDevicePixelRatio(scale);
        icon.addPixmap(picture);
    }
    return icon;
}

}  // namespace velmo::ui
