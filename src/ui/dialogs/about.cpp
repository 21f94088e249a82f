#include "ui/dialogs/about.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "ui/main/mainform.h"

namespace velmo::ui {
namespace {

const QString CopyrightLine = QStringLiteral("Copyright (C) 2026 Velmo developers");

}  // namespace

// Works on the whole difference to stay in integers: 151 gives a floor of 75, which is odd, so 76;
// 149 gives 74, which stays. For a negative difference, one is subtracted first because C++
// division cuts towards zero.
int CentredLeft(int windowWidth, int itemWidth)
{
    const int twice = windowWidth - itemWidth;
    const int floor = twice >= 0 ? twice / 2 : (twice - 1) / 2;
    const bool tie = twice % 2 != 0;
    return tie && floor % 2 != 0 ? floor + 1 : floor;
}

TAboutBox::TAboutBox(TMainform& mainform)
    : VelmoDialog(mainform, QStringLiteral("バージョン情報"), QSize(252, 175))
{
    setObjectName(QStringLiteral("AboutBox"));
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(8, 8, 233, 105);
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);

    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(16, 16, 32, 32);
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setPixmap(mainform.windowIcon().pixmap(32, 32));

    ProductName = AddLabel(Panel1, "ProductName", QStringLiteral("Velmo"), {64, 16});
    Version = AddLabel(Panel1, "Version", QStringLiteral("Version 1.22"), {112, 40});
    Copyright = AddLabel(Panel1, "Copyright", QString(), {10, 72});

    OKButton = AddButton(this, "OKButton", QStringLiteral("OK"), {85, 130, 90, 31});
    OKButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    PlaceFromMainform({100, 50});
    // The label was made empty and has no layout to resize it, so adjustSize must run before
    // FitToCopyright reads its width.
    Copyright->setText(CopyrightLine);
    Copyright->adjustSize();
    FitToCopyright();
}

void TAboutBox::FitToCopyright()
{
    // The window manager draws the frame, so the window's own width stands for its outer width.
    setFixedWidth(Copyright->width() + 40);
    // The label starts 10 pixels inside the panel, so 20 extra leave the same gap on its right.
    Panel1->resize(Copyright->width() + 20, Panel1->height());
    OKButton->move(CentredLeft(width(), OKButton->width()), OKButton->y());
    Version->move(Panel1->width() - Version->width() - 10, Version->y());
}

void TAboutBox::showEvent(QShowEvent* event)
{
    VelmoDialog::showEvent(event);
    OKButton->setFocus();
}

}  // namespace velmo::ui
