#pragma once
// The options dialog: what a double-click on the calendar does, and the interface's language.

#include "storage/settings.h"
#include "ui/dialogs/velmo_dialog.h"

class QLabel;
class QPushButton;

namespace velmo::ui {

class RadioGroup;

class OptionsDialog : public VelmoDialog {
    Q_OBJECT
public:
    OptionsDialog(Session& session, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetUpControls();
    void SaveDoubleClickMode();

    struct Controls {
        RadioGroup* doubleClick = nullptr;
        RadioGroup* language = nullptr;
        QLabel* languageNote = nullptr;
        QPushButton* ok = nullptr;
        QPushButton* cancel = nullptr;
    } ui_;
    // Written only when changed, so that a file without the section keeps its bytes.
    storage::LanguageChoice shownLanguage_ = storage::LanguageChoice::Automatic;
};

}  // namespace velmo::ui
