/*
 * Asks for a year and a month and moves the calendar there. Each show fills the fields from the
 * session's displayed month. OK checks the year, then the month, and only when both pass does it
 * set the session's month, redraw the calendar and close. A failed check warns, returns the focus
 * to its field and leaves the calendar as it was.
 */
#include "ui/dialogs/year_month_dialog.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "ui/common/int_edit.h"
#include "ui/common/message_box.h"
#include "ui/common/session.h"
#include "ui/dialogs/up_down.h"

namespace velmo::ui {
namespace {

// What the calendar can show.
constexpr int FirstYear = 1;
constexpr int LastYear = 9999;

}  // namespace

int ExpandTwoDigitYear(int year)
{
    // The century turns between 69 and 70: 69 gives 2069 and 70 gives 1970. 100 and negative
    // numbers pass through, and CheckedYear judges the range.
    if (year >= 0 && year <= 69)
        return year + 2000;
    if (year >= 70 && year <= 99)
        return year + 1900;
    return year;
}

YearMonthDialog::YearMonthDialog(Session& session, QWidget* parent)
    : VelmoDialog(session, parent, tr("年月の入力"), QSize(194, 106))
{
    setObjectName(QStringLiteral("nengetuform"));
    SetUpControls();
    SetTabOrder({ui_.year, ui_.month, ui_.ok, ui_.cancel});
    UseEnterToConfirm(ui_.ok);

    connect(ui_.ok, &QPushButton::clicked, this, &YearMonthDialog::ShowTypedMonth);
    connect(ui_.cancel, &QPushButton::clicked, this, &QDialog::reject);

    PlaceFromParent({100, 50});
    // Added in order, so the index of an item is its month less one, which showEvent relies on.
    for (int month = 1; month <= 12; ++month)
        ui_.month->addItem(QString::number(month));
}

void YearMonthDialog::SetUpControls()
{
    QLabel* prompt = AddLabel(this, "Label1", tr("表示したい年月を入力して下さい。"), {8, 8});
    ui_.year = AddEdit(this, "Edit1", {16, 32, 57, 20});
    // The arrows are given 1900 to 2050, narrower than the years CheckedYear accepts when typed.
    ui_.yearArrows = new UpDown(this, "UpDown1", {73, 32, 15, 20}, ui_.year, 1900, 2050);
    QLabel* yearUnit = AddLabel(this, "Label2", tr("年", "unit"), {96, 40});
    ui_.month = Named(new QComboBox(this), "ComboBox1");
    ui_.month->setGeometry(112, 32, 49, 20);
    ui_.month->setEditable(true);
    // Keeps typed text from becoming a new list item, which would upset the match between index
    // and month.
    ui_.month->setInsertPolicy(QComboBox::NoInsert);
    QLabel* monthUnit = AddLabel(this, "Label3", tr("月", "unit"), {168, 40});
    prompt->setBuddy(ui_.year);
    yearUnit->setBuddy(ui_.year);
    monthUnit->setBuddy(ui_.month);
    ui_.year->setAccessibleName(tr("表示する年"));
    ui_.month->setAccessibleName(tr("表示する月"));
    ui_.ok = AddButton(this, "Button1", QStringLiteral("&OK"), {16, 64, 73, 25});
    ui_.cancel = AddButton(this, "Button2", tr("&CANCEL"), {104, 64, 73, 25});
    ui_.year->installEventFilter(this);
    ui_.month->installEventFilter(this);
}

// A field takes the focus with its text selected, so that a digit typed replaces the number
// shown. Later, as a click would place the cursor again after the focus arrives.
bool YearMonthDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // The combo box keeps its text in an inner line edit, so that is the one to select; a
        // watched object that is neither gives null and is skipped.
        QLineEdit* text = watched == ui_.month ? ui_.month->lineEdit() : qobject_cast<QLineEdit*>(watched);
        // A zero timer runs once the pending events are handled. Naming the field as its context
        // drops the call if the field is destroyed first.
        if (text)
            QTimer::singleShot(0, text, &QLineEdit::selectAll);
    }
    return QDialog::eventFilter(watched, event);  // Enter in a field presses OK, not Tab
}

void YearMonthDialog::showEvent(QShowEvent* event)
{
    VelmoDialog::showEvent(event);
    const auto shown = session_.DisplayedMonth();
    // std::chrono::month converts only to unsigned, and only explicitly, hence the two casts.
    const int month = static_cast<int>(static_cast<unsigned>(shown.month()));
    ui_.year->setText(QString::number(static_cast<int>(shown.year())));
    // The index counts from 0: July is index 6 with the text 7.
    ui_.month->setCurrentIndex(month - 1);
    ui_.month->setEditText(QString::number(month));
    ui_.year->setFocus();
}

void YearMonthDialog::ShowTypedMonth()
{
    const auto year = CheckedYear();
    if (!year)
        return;
    const auto month = CheckedMonth();
    if (!month)
        return;
    // The month can be cast to unsigned because CheckedMonth has limited it to 1 to 12. It must be
    // set before the redraw, which is to show the new month.
    session_.SetDisplayedMonth(std::chrono::year{*year} / std::chrono::month{static_cast<unsigned>(*month)});
    session_.RedrawCalendar();
    accept();
}

std::optional<int> YearMonthDialog::CheckedYear()
{
    const auto typed = TextToInt(ui_.year->text());
    // The range is tested after expansion, so a typed 0 means 2000 and is accepted, while -3 and
    // 10000 are refused. The 0 for unreadable text is only a filler, as typed is tested too.
    const int year = typed ? ExpandTwoDigitYear(*typed) : 0;
    if (!typed || year < FirstYear || year > LastYear) {
        ShowWarning(this, tr("正しい年を入力して下さい！"));
        ui_.year->setFocus();
        return std::nullopt;
    }
    return year;
}

std::optional<int> YearMonthDialog::CheckedMonth()
{
    // Reads the text and not the index, since the month can be typed as well as picked.
    const auto month = TextToInt(ui_.month->currentText());
    if (!month || *month < 1 || *month > 12) {
        ShowWarning(this, tr("正しい月を入力して下さい！"));
        ui_.month->setFocus();
        return std::nullopt;
    }
    return *month;
}

}  // namespace velmo::ui
