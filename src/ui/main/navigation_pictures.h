#pragma once
// The 17 x 19 pictures of the five calendar navigation buttons, drawn rather than stored.

#include <QIcon>

#include "ui/main/month_layout.h"

namespace velmo::ui {

// Returns: the picture for `step`, in `ink` on a transparent ground, drawn for screens at 100 %,
// 150 %, 200 % and 300 %, so that it stays sharp there (and is scaled from the nearest between).
QIcon NavigationPicture(CalendarStep step, const QColor& ink);

}  // namespace velmo::ui
