#pragma once
// The black 17 x 19 pictures of the five calendar navigation buttons, drawn rather than stored.

#include <QPixmap>

#include "ui/main/month_layout.h"

namespace velmo::ui {

// Returns: the picture for `step`, black on a transparent ground.
QPixmap NavigationPicture(CalendarStep step);

}  // namespace velmo::ui
