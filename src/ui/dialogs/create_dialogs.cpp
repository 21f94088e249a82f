#include "ui/dialogs/create_dialogs.h"

namespace velmo::ui {

Dialogs CreateDialogs(TMainform&)
{
    return {};
}

}  // namespace velmo::ui
