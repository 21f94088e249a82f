/*
 * Jumps the calendar to a typed year and month. Each showing first loads the month that the main
 * form displays. OK reads the fields back through the two checkers, and only when both pass does
 * the main form get the new month and redraw, after which the dialog closes. A field that fails
 * brings a warning and the focus, and the calendar stays as it was.
 */
#include "ui/dialogs/nengf.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/common/int_edit.h"
#include "ui/common/message_box.h"
#include "ui/dialogs/up_down.h"
#include "ui/main/mainform.h"

namespace velmo::ui {
namespace {

// What the calendar can show.
constexpr int FirstYear = 1;
constexpr int LastYear = 9999;

}  // namespace

int ExpandTwoDigitYear(int year)
{
    if (year >= 0 && year <= 69)
        return year + 2000;
    if (year >= 70 && year <= 99)
        return year + 1900;
    // Negatives and years from 100 up pass unchanged, for the caller's range check to judge: -5
    // stays -5 and CheckedYear refuses it.
    return year;
}

Tnengetuform::Tnengetuform(TMainform& mainform)
    : VelmoDialog(mainform, QStringLiteral("年月の入力"), QSize(194, 106))
{
    setObjectName(QStringLiteral("nengetuform"));
    AddLabel(this, "Label1", QStringLiteral("表示したい年月を入力して下さい。"), {8, 8});
    Edit1 = AddEdit(this, "Edit1", {16, 32, 57, 20});
    UpDown1 = new UpDown(this, "UpDown1", {73, 32, 15, 20}, Edit1, 1900, 2050);
    AddLabel(this, "Label2", QStringLiteral("年"), {96, 40});
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(112, 32, 49, 20);
    ComboBox1->setEditable(true);
    // Without this, pressing Enter would add typed text to the list, which has to stay 1 to 12.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    AddLabel(this, "Label3", QStringLiteral("月"), {168, 40});
    Button1 = AddButton(this, "Button1", QStringLiteral("&OK"), {16, 64, 73, 25});
    Button2 = AddButton(this, "Button2", QStringLiteral("&CANCEL"), {104, 64, 73, 25});
    SetTabOrder({Edit1, ComboBox1, Button1, Button2});
    UseEnterAsTab();

    connect(Button1, &QPushButton::clicked, this, &Tnengetuform::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    PlaceFromMainform({100, 50});
    // Added in order, so that an item's index is its month less one; showEvent selects by that.
    for (int month = 1; month <= 12; ++month)
        ComboBox1->addItem(QString::number(month));
}

void Tnengetuform::showEvent(QShowEvent* event)
{
    VelmoDialog::showEvent(event);
    const YearMonth shown = Mainform().DisplayedMonth();
    Edit1->setText(QString::number(shown.year));
    ComboBox1->setCurrentIndex(shown.month - 1);
    ComboBox1->setEditText(QString::number(shown.month));
    Edit1->setFocus();
}

void Tnengetuform::Button1Click()
{
    const auto year = CheckedYear();
    if (!year)
        return;
    const auto month = CheckedMonth();
    if (!month)
        return;
    Mainform().SetDisplayedMonth({*year, *month});
    Mainform().RedrawCalendar();
    accept();
}

std::optional<int> Tnengetuform::CheckedYear()
{
    const auto typed = TextToInt(Edit1->text());
    // The 0 only fills in for unreadable text, which `typed` tells apart: a typed 0 expands to
    // 2000 and passes.
    const int year = typed ? ExpandTwoDigitYear(*typed) : 0;
    if (!typed || year < FirstYear || year > LastYear) {
        ShowWarning(this, QStringLiteral("正しい年を入力して下さい！"));
        Edit1->setFocus();
        return std::nullopt;
    }
    return year;
}

std::optional<int> Tnengetuform::CheckedMonth()
{
    const auto month = TextToInt(ComboBox1->currentText());
    if (!month || *month < 1 || *month > 12) {
        ShowWarning(this, QStringLiteral("正しい月を入力して下さい！"));
        ComboBox1->setFocus();
        return std::nullopt;
    }
    return *month;
}

}  // namespace velmo::ui
