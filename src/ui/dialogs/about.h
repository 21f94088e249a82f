#pragma once
// The About box: the program's icon, name, version and copyright line.

#include "ui/dialogs/dialog_base.h"

class QFrame;
class QLabel;
class QPushButton;

namespace velmo::ui {

// Returns: the left edge that centres `itemWidth` on `windowWidth`, the half pixel of an odd
// difference rounded to the even neighbour.
int CentredLeft(int windowWidth, int itemWidth);

class TAboutBox : public VelmoDialog {
    Q_OBJECT
public:
    explicit TAboutBox(TMainform& mainform);

    // Sizes the window and the panel to the copyright line, then centres the OK button and
    // right-aligns the version.
    void FitToCopyright();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Copyright;
    QPushButton* OKButton;
};

}  // namespace velmo::ui
