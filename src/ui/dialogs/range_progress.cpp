/*
 * Drives a progress dialog from inside the running work: each Report call moves the bar, shows the
 * window when due and handles pending events. The button, Escape and the close button meet in
 * RequestStop, which only sets a flag that Report returns. The flag is never reset, so one object
 * serves one run.
 */
#include "ui/dialogs/range_progress.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "ui/common/controls.h"

namespace velmo::ui {

RangeProgress::RangeProgress(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RangeProgress"));
    setWindowTitle(tr("使用区分入力"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(280, 100);
    text_ = AddLabel(this, "Label1", tr("使用区分を保存しています..."), {12, 12});
    bar_ = Named(new QProgressBar(this), "ProgressBar1");
    bar_->setGeometry(12, 36, 256, 20);
    bar_->setRange(0, Steps);
    bar_->setValue(0);
    stop_ = AddButton(this, "Button1", tr("中止"), {103, 66, 75, 25});
    connect(stop_, &QPushButton::clicked, this, &RangeProgress::RequestStop);
    clock_.start();
}

bool RangeProgress::Report(std::int64_t done, std::int64_t total)
{
    // A total of 0 leaves the bar alone. The product is taken in 64 bits before the cast: 3 of 8
    // gives 375.
    if (total > 0)
        bar_->setValue(static_cast<int>(done * Steps / total));
    if (!isVisible() && clock_.elapsed() >= ShowAfterMs)
        show();
    // Input only once the window is there to take it: being modal, it keeps the other windows out.
    QCoreApplication::processEvents(isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    return !stopRequested_;
}

void RangeProgress::reject()
{
    RequestStop();
}

void RangeProgress::closeEvent(QCloseEvent* event)
{
    // Accepting the event would hide the window while the work still runs.
    event->ignore();
    RequestStop();
}

void RangeProgress::RequestStop()
{
    stopRequested_ = true;
    stop_->setEnabled(false);
    text_->setText(tr("中止しています..."));
    text_->adjustSize();
}

}  // namespace velmo::ui
