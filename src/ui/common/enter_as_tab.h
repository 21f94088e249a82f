#pragma once
// Dialogs with text fields let Enter move to the next control, as Tab does; Enter never reaches
// the dialog's default button.

class QWidget;

namespace velmo::ui {

// From now on, Enter and Return typed anywhere in `dialog` act as Tab and go no further.
void InstallEnterAsTab(QWidget* dialog);

}  // namespace velmo::ui
