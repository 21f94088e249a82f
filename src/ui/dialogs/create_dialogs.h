#pragma once

#include "ui/main/mainform.h"

namespace velmo::ui {

// Creates every dialog once, hidden, in the order of start-up, placed relative to `mainform`.
Dialogs CreateDialogs(TMainform& mainform);

}  // namespace velmo::ui
