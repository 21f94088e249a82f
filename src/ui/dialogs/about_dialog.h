#pragma once
// The About box: the program's icon, name, version and copyright line.

#include "ui/dialogs/velmo_dialog.h"

class QFrame;
class QLabel;
class QPushButton;

namespace velmo::ui {

// Returns: the left edge that centres `itemWidth` on `windowWidth`, the half pixel of an odd
// difference rounded to the even neighbour.
int CentredLeft(int windowWidth, int itemWidth);

class AboutDialog : public VelmoDialog {
    Q_OBJECT
public:
    AboutDialog(Session& session, QWidget* parent);

    // Sizes the window and the panel to the copyright line, then centres the OK button and
    // right-aligns the version.
    void FitToCopyright();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetUpControls();

    struct Controls {
        QFrame* panel = nullptr;
        QLabel* icon = nullptr;
        QLabel* productName = nullptr;
        QLabel* version = nullptr;
        QLabel* copyright = nullptr;
        QPushButton* ok = nullptr;
    } ui_;
};

}  // namespace velmo::ui
