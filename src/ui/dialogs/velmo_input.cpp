/*
 * Fills a form from a stored route or with defaults, checks what was typed and writes it back as a
 * route record. The window title is the mode: OpenForAdd and OpenForEdit set it before the dialog
 * opens, showEvent chooses the field contents by it, and Store chooses between appending and
 * replacing by it. OK runs CheckedRoute, which gives a record only when its checks pass, and then
 * Store, which closes the dialog only after a successful write. Closing runs through done, which
 * opens the route list again.
 */
#include "ui/dialogs/velmo_input.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "storage/routes.h"
#include "storage/text_field.h"
#include "ui/common/error_report.h"
#include "ui/common/int_edit.h"
#include "ui/common/message_box.h"
#include "ui/dialogs/velmo_set.h"
#include "ui/main/mainform.h"

namespace velmo::ui {
namespace {

const QString AmountNotInteger = QStringLiteral("金額は整数で入力して下さい！");

// An edit field with its caption to the left and its unit (if any) right after it.
QLineEdit* AddField(QWidget* parent, const char* name, const QRect& bounds, int captionLeft,
                    const QString& caption, const QString& unit = {})
{
    // captionLeft counts only when there is a caption; Edit10 has none and passes 0.
    if (!caption.isEmpty())
        AddLabel(parent, nullptr, caption, {captionLeft, bounds.y() + 4});
    // QRect::right() is x + width - 1, so Edit4 at x 56 with width 97 ends at 152 and its unit
    // starts at 157.
    if (!unit.isEmpty())
        AddLabel(parent, nullptr, unit, {bounds.right() + 5, bounds.y() + 4});
    return AddEdit(parent, name, bounds);
}

QString ToText(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string FromText(const QLineEdit* edit)
{
    return edit->text().toStdString();
}

}  // namespace

TVelmoInputForm::TVelmoInputForm(TMainform& mainform)
    : VelmoDialog(mainform, AddRouteCaption, QSize(394, 344))
{
    setObjectName(QStringLiteral("VelmoInputForm"));
    const QString yen = QStringLiteral("円");
    Edit1 = AddField(this, "Edit1", {56, 8, 329, 20}, 8, QStringLiteral("名　称"));
    Edit2 = AddField(this, "Edit2", {56, 40, 100, 20}, 8, QStringLiteral("区　間"));
    Edit3 = AddField(this, "Edit3", {192, 40, 100, 20}, 168, QStringLiteral("－"));
    Edit4 = AddField(this, "Edit4", {56, 72, 97, 20}, 8, QStringLiteral("切符代"), yen);
    Edit9 = AddField(this, "Edit9", {56, 104, 97, 20}, 8, QStringLiteral("回数券"), yen);
    Edit10 = AddField(this, "Edit10", {184, 104, 41, 20}, 0, {}, QStringLiteral("枚"));

    // Fields in a group box are its children, so their bounds count from the box's corner: Edit5
    // at (50, 24) in a box at (8, 136) lies at (58, 160) in the dialog.
    QGroupBox* pass = AddGroupBox(this, "GroupBox1", QStringLiteral("定期券"), {8, 136, 177, 121});
    Edit5 = AddField(pass, "Edit5", {50, 24, 100, 20}, 8, QStringLiteral("１ヶ月"), yen);
    Edit6 = AddField(pass, "Edit6", {50, 56, 100, 20}, 8, QStringLiteral("３ヶ月"), yen);
    Edit7 = AddField(pass, "Edit7", {50, 88, 100, 20}, 8, QStringLiteral("６ヶ月"), yen);

    QGroupBox* prepaid = AddGroupBox(this, "GroupBox2", QStringLiteral("プリペイドカード"), {192, 136, 193, 121});
    Edit11 = AddField(prepaid, "Edit11", {64, 24, 97, 20}, 8, QStringLiteral("購入金額"), yen);
    Edit12 = AddField(prepaid, "Edit12", {64, 56, 97, 20}, 8, QStringLiteral("使用金額"), yen);

    Edit8 = AddField(this, "Edit8", {64, 272, 313, 20}, 8, QStringLiteral("備　　　考"));
    Button1 = AddButton(this, "Button1", QStringLiteral("&OK"), {80, 304, 129, 25});
    Button2 = AddButton(this, "Button2", QStringLiteral("&CANCEL"), {248, 304, 129, 25});
    SetTabOrder({Edit1, Edit2, Edit3, Edit4, Edit9, Edit10, Edit5, Edit6, Edit7, Edit11, Edit12, Edit8, Button1,
                 Button2});
    UseEnterAsTab();

    connect(Button1, &QPushButton::clicked, this, &TVelmoInputForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TVelmoInputForm::OpenForAdd()
{
    // The title must be set before Open, because showEvent reads it to decide what to fill in.
    // editedRecord_ keeps its old value, which add mode does not use.
    setWindowTitle(AddRouteCaption);
    Open();
}

void TVelmoInputForm::OpenForEdit(int record)
{
    // The number is the row in the route list, counted from 0. It must be in place before Open, as
    // showEvent reads that record.
    editedRecord_ = record;
    setWindowTitle(EditRouteCaption);
    Open();
}

// QDialog's accept and reject both end here, so one override covers OK and cancel. The base call
// comes first, so that this dialog has finished closing when the list opens.
void TVelmoInputForm::done(int result)
{
    VelmoDialog::done(result);
    Mainform().AllDialogs().velmoSetForm->Open();
}

void TVelmoInputForm::showEvent(QShowEvent* event)
{
    VelmoDialog::showEvent(event);
    PlaceFromMainform({50, 50});
    // Without a route file there is no record to edit, so the dialog falls back to add mode.
    // Changing the title is enough: the fill below and the later Store both follow it.
    if (!std::filesystem::exists(Mainform().DataDirectory() / storage::RouteFileName))
        setWindowTitle(AddRouteCaption);
    if (InAddMode())
        FillForAdd();
    else
        RunReportingErrors(this, [&] { FillFrom(storage::ReadRoute(Mainform().DataDirectory(), editedRecord_)); });
    Edit1->setFocus();
}

// The title is the only record of the mode, so a title text other than AddRouteCaption counts as
// edit mode.
bool TVelmoInputForm::InAddMode() const
{
    return windowTitle() == AddRouteCaption;
}

void TVelmoInputForm::FillForAdd()
{
    for (QLineEdit* text : {Edit1, Edit2, Edit3, Edit8})
        text->clear();
    // Zeros pass the integer checks, so prices that do not apply can be left alone. Only the fare
    // has to be raised to at least 1 before OK succeeds.
    for (QLineEdit* number : {Edit4, Edit9, Edit10, Edit5, Edit6, Edit7, Edit11, Edit12})
        number->setText(QStringLiteral("0"));
}

void TVelmoInputForm::FillFrom(const storage::RouteRecord& route)
{
    Edit1->setText(ToText(route.name));
    Edit2->setText(ToText(route.sectionStart));
    Edit3->setText(ToText(route.sectionEnd));
    Edit4->setText(QString::number(route.fare));
    Edit9->setText(QString::number(route.couponPrice));
    Edit10->setText(QString::number(route.couponRides));
    // passPrice is indexed by the number of months less one: 1, 3 and 6 months are at 0, 2 and 5.
    // CheckedRoute writes to the same places.
    Edit5->setText(QString::number(route.passPrice[0]));
    Edit6->setText(QString::number(route.passPrice[2]));
    Edit7->setText(QString::number(route.passPrice[5]));
    Edit11->setText(QString::number(route.prepaidPrice));
    Edit12->setText(QString::number(route.prepaidValue));
    Edit8->setText(ToText(route.remarks));
}

void TVelmoInputForm::Button1Click()
{
    if (const auto route = CheckedRoute())
        Store(*route);
}

// Checks the fields one by one and stops at the first that fails, so the user gets one warning at
// a time with the focus on the field concerned. An empty result means that the user has already
// been told.
std::optional<storage::RouteRecord> TVelmoInputForm::CheckedRoute()
{
    storage::RouteRecord route;
    // Only the name is compulsory; the section fields may stay empty.
    if (Edit1->text().isEmpty()) {
        Warn(Edit1, QStringLiteral("名称を入力して下さい！"));
        return std::nullopt;
    }
    if (!CheckText(Edit1, QStringLiteral("名称")) || !CheckText(Edit2, QStringLiteral("区間")) ||
        !CheckText(Edit3, QStringLiteral("区間")))
        return std::nullopt;

    const auto fare = CheckedInt(Edit4, AmountNotInteger);
    if (!fare)
        return std::nullopt;
    // CheckedInt accepts zero and negative numbers, so the lower limit of the fare needs its own
    // test.
    if (*fare < 1) {
        Warn(Edit4, QStringLiteral("金額は1円以上で入力して下さい！"));
        return std::nullopt;
    }
    const auto couponPrice = CheckedInt(Edit9, AmountNotInteger);
    if (!couponPrice)
        return std::nullopt;
    const auto rides = CheckedInt(Edit10, QStringLiteral("枚数は整数で入力して下さい！"));
    if (!rides)
        return std::nullopt;
    // The record keeps the rides in 16 bits; the stored value is the one that must count.
    route.couponRides = static_cast<std::int16_t>(static_cast<std::uint16_t>(*rides));
    // Tests the narrowed value, not the typed one: 65536 becomes 0 and 40000 becomes -25536, and
    // both are refused when the book has a price. With a price of 0 the ride count is not limited.
    if (*couponPrice > 0 && route.couponRides < 1) {
        Warn(Edit10, QStringLiteral("枚数は1枚以上で入力して下さい！"));
        return std::nullopt;
    }
    // Each step runs only if the one before gave a value, so a bad field raises one warning and
    // leaves the rest empty. That is why testing prepaidValue alone, below, covers all five
    // numbers.
    const auto pass1 = CheckedInt(Edit5, AmountNotInteger);
    const auto pass3 = pass1 ? CheckedInt(Edit6, AmountNotInteger) : std::nullopt;
    const auto pass6 = pass3 ? CheckedInt(Edit7, AmountNotInteger) : std::nullopt;
    const auto prepaidPrice = pass6 ? CheckedInt(Edit11, AmountNotInteger) : std::nullopt;
    const auto prepaidValue = prepaidPrice ? CheckedInt(Edit12, AmountNotInteger) : std::nullopt;
    if (!prepaidValue || !CheckText(Edit8, QStringLiteral("備考")))
        return std::nullopt;

    // The optionals can be read without a test from here on, since the returns above have dealt
    // with the empty ones.
    route.name = FromText(Edit1);
    route.sectionStart = FromText(Edit2);
    route.sectionEnd = FromText(Edit3);
    route.fare = *fare;
    route.couponPrice = *couponPrice;
    route.passPrice[0] = *pass1;
    route.passPrice[2] = *pass3;
    route.passPrice[5] = *pass6;
    route.prepaidPrice = *prepaidPrice;
    route.prepaidValue = *prepaidValue;
    route.remarks = FromText(Edit8);
    return route;
}

// Tests the text for characters that code page 932 lacks, such as emoji, and warns if it has any.
// The field argument is the name that begins the warning.
bool TVelmoInputForm::CheckText(QLineEdit* edit, const QString& field)
{
    if (storage::FitsCodePage932(FromText(edit)))
        return true;
    Warn(edit, field + QStringLiteral("に使用できない文字が含まれています！"));
    return false;
}

// Passes on the result of TextToInt, warning when it is empty. The caller must test the optional
// itself, not its value, since 0 is a valid number.
std::optional<std::int32_t> TVelmoInputForm::CheckedInt(QLineEdit* edit, const QString& message)
{
    const auto value = TextToInt(edit->text());
    if (!value)
        Warn(edit, message);
    return value;
}

void TVelmoInputForm::Warn(QLineEdit* edit, const QString& message)
{
    // The focus is set after the warning, so that the user ends up in the field to correct.
    ShowWarning(this, message);
    edit->setFocus();
}

void TVelmoInputForm::Store(const storage::RouteRecord& route)
{
    const auto& dir = Mainform().DataDirectory();
    const bool adding = InAddMode();
    // The lambda's storage call may fail; the result tells whether it went through, and nothing
    // after it may run if it did not.
    const bool stored = RunReportingErrors(this, [&] {
        if (adding)
            storage::AppendRoute(dir, route);
        else
            storage::ReplaceRoute(dir, editedRecord_, route);
    });
    // After a failed write the dialog stays open with the typed values, so the user can try again.
    if (!stored)
        return;
    // The main window shows the label of the route in use, so only a change to that very record
    // makes it stale. An appended route is not the one in use and needs no update.
    if (!adding && editedRecord_ == Mainform().CurrentRoute()) {
        // The texts are cut to the record's capacities first, so a name longer than
        // RouteNameCapacity appears shortened here and not as typed.
        const std::string label =
            storage::RouteLabel(storage::CutToCapacity(route.name, storage::RouteNameCapacity),
                                storage::CutToCapacity(route.sectionStart, storage::SectionCapacity),
                                storage::CutToCapacity(route.sectionEnd, storage::SectionCapacity));
        Mainform().SetRouteText(QString::fromStdString(label));
    }
    // Leads to done and so to the route list, which reads the routes again when it is shown and
    // thus picks up the change.
    accept();
}

}  // namespace velmo::ui
