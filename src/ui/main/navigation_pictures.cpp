#include "ui/main/navigation_pictures.h"

#include <QPainter>
#include <QPolygon>

namespace velmo::ui {
namespace {

constexpr int Width = 17;
constexpr int Height = 19;

// Draws the left-pointing form of a picture; the right-pointing ones are its mirror image.
QImage LeftPicture(CalendarStep step)
{
    QImage image(Width, Height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    switch (step) {
    case CalendarStep::CurrentMonth:
        painter.drawRect(5, 6, 7, 7);
        break;
    case CalendarStep::PreviousMonth:
    case CalendarStep::NextMonth:
        painter.drawPolygon(QPolygon({QPoint(5, 9), QPoint(11, 3), QPoint(11, 15)}));
        break;
    case CalendarStep::PreviousYear:
    case CalendarStep::NextYear:
        painter.drawRect(3, 3, 2, 13);
        painter.drawPolygon(QPolygon({QPoint(7, 9), QPoint(13, 3), QPoint(13, 15)}));
        break;
    }
    return image;
}

}  // namespace

QPixmap NavigationPicture(CalendarStep step)
{
    QImage image = LeftPicture(step);
    if (step == CalendarStep::NextMonth || step == CalendarStep::NextYear)
        image = image.mirrored(true, false);
    return QPixmap::fromImage(image);
}

}  // namespace velmo::ui
