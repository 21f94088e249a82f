/*
 * Makes the whole set of dialogs up front and hands them back as plain pointers in one struct.
 */
#include "ui/dialogs/create_dialogs.h"

#include "ui/dialogs/about.h"
#include "ui/dialogs/hif.h"
#include "ui/dialogs/nengf.h"
#include "ui/dialogs/opf.h"
#include "ui/dialogs/sdf.h"
#include "ui/dialogs/setf.h"
#include "ui/dialogs/velmo_input.h"
#include "ui/dialogs/velmo_set.h"

namespace velmo::ui {

// A dialog that passes `mainform` to VelmoDialog becomes its Qt child, so the main window deletes
// it and the returned struct must not.
Dialogs CreateDialogs(TMainform& mainform)
{
    Dialogs dialogs;
    dialogs.aboutBox = new TAboutBox(mainform);
    dialogs.setForm = new TSetForm(mainform);
    dialogs.nengetuForm = new Tnengetuform(mainform);
    dialogs.velmoSetForm = new TVelmoSetForm(mainform);
    dialogs.velmoInputForm = new TVelmoInputForm(mainform);
    dialogs.hInputForm = new THInputForm(mainform);
    dialogs.opForm = new TOpForm(mainform);
    dialogs.setDayForm = new TSetDayForm(mainform);
    return dialogs;
}

}  // namespace velmo::ui
