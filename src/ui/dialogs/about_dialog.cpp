#include "ui/dialogs/about_dialog.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace velmo::ui {
namespace {

const QString CopyrightLine = QStringLiteral("Copyright (C) 2026 Velmo developers");

}  // namespace

// Halves the difference and moves only an odd tie: 5 gives 2, 7 gives 3 and then 4, and -5 gives
// -3 and then -2.
int CentredLeft(int windowWidth, int itemWidth)
{
    const int twice = windowWidth - itemWidth;
    const int floor = twice >= 0 ? twice / 2 : (twice - 1) / 2;
    const bool tie = twice % 2 != 0;
    return tie && floor % 2 != 0 ? floor + 1 : floor;
}

AboutDialog::AboutDialog(Session& session, QWidget* parent)
    : VelmoDialog(session, parent, tr("バージョン情報"), QSize(252, 175))
{
    setObjectName(QStringLiteral("AboutBox"));
    SetUpControls();
    connect(ui_.ok, &QPushButton::clicked, this, &QDialog::accept);

    PlaceFromParent({100, 50});
    ui_.copyright->setText(CopyrightLine);
    ui_.copyright->adjustSize();
    FitToCopyright();
}

// Runs before anything else touches ui_, whose pointers are null until then.
void AboutDialog::SetUpControls()
{
    ui_.panel = Named(new QFrame(this), "Panel1");
    ui_.panel->setGeometry(8, 8, 233, 105);
    ui_.panel->setFrameStyle(QFrame::Box | QFrame::Sunken);

    ui_.icon = Named(new QLabel(ui_.panel), "ProgramIcon");
    ui_.icon->setGeometry(16, 16, 32, 32);
    ui_.icon->setScaledContents(true);
    // Without a parent the application's own icon is used.
    const QIcon icon = parentWidget() ? parentWidget()->windowIcon() : QApplication::windowIcon();
    ui_.icon->setPixmap(icon.pixmap(32, 32));

    ui_.productName = AddLabel(ui_.panel, "ProductName", QStringLiteral("Velmo"), {64, 16});
    ui_.version = AddLabel(ui_.panel, "Version", QStringLiteral("Version 1.22"), {112, 40});
    ui_.copyright = AddLabel(ui_.panel, "Copyright", QString(), {10, 72});

    ui_.ok = AddButton(this, "OKButton", QStringLiteral("OK"), {85, 130, 90, 31});
    ui_.ok->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui_.ok->setDefault(true);
}

void AboutDialog::FitToCopyright()
{
    // The window manager draws the frame, so the window's own width stands for its outer width.
    setFixedWidth(ui_.copyright->width() + 40);
    ui_.panel->resize(ui_.copyright->width() + 20, ui_.panel->height());
    ui_.ok->move(CentredLeft(width(), ui_.ok->width()), ui_.ok->y());
    ui_.version->move(ui_.panel->width() - ui_.version->width() - 10, ui_.version->y());
}

void AboutDialog::showEvent(QShowEvent* event)
{
    VelmoDialog::showEvent(event);
    ui_.ok->setFocus();
}

}  // namespace velmo::ui
