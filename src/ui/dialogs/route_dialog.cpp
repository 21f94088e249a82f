#include "ui/dialogs/route_dialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <filesystem>

#include "storage/routes.h"
#include "storage/text_field.h"
#include "ui/common/error_report.h"
#include "ui/common/int_edit.h"
#include "ui/common/message_box.h"
#include "ui/common/session.h"

namespace velmo::ui {
namespace {

constexpr int IcGroupHeight = 89;

// Room between a caption and its field.
constexpr int CaptionGap = 4;

// An edit field with its caption to the left and its unit (if any) right after it. A caption
// wider than its room pushes the field's left edge on; the right edge stays.
QLineEdit* AddField(QWidget* parent, const char* name, const QRect& bounds, int captionLeft, const QString& caption,
                    const QString& unit = {})
{
    QRect field = bounds;
    if (!caption.isEmpty()) {
        const QLabel* label = AddLabel(parent, nullptr, caption, {captionLeft, bounds.y() + 4});
        field.setLeft(std::max(field.left(), label->geometry().right() + 1 + CaptionGap));
    }
    if (!unit.isEmpty())
        AddLabel(parent, nullptr, unit, {bounds.right() + 5, bounds.y() + 4});
    return AddEdit(parent, name, field);
}

// Returns: the label of `route` as the file holds it, its texts cut to their capacities.
QString StoredLabel(const storage::RouteRecord& route)
{
    return QString::fromStdString(
        storage::RouteLabel(storage::CutToCapacity(route.name, storage::RouteNameCapacity),
                            storage::CutToCapacity(route.sectionStart, storage::SectionCapacity),
                            storage::CutToCapacity(route.sectionEnd, storage::SectionCapacity)));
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

RouteDialog::RouteDialog(Session& session, QWidget* parent) : VelmoDialog(session, parent, QString(), QSize(394, 344))
{
    setObjectName(QStringLiteral("VelmoInputForm"));
    SetMode(Mode::Add);
    SetUpControls();
    AddIcCardGroup();
    SetTabOrder({ui_.name,
                 ui_.sectionStart,
                 ui_.sectionEnd,
                 ui_.fare,
                 ui_.couponPrice,
                 ui_.couponRides,
                 ui_.pass1,
                 ui_.pass3,
                 ui_.pass6,
                 ui_.prepaidPrice,
                 ui_.prepaidValue,
                 ui_.icFare,
                 ui_.icRebateFrom,
                 ui_.icRebatePercent,
                 ui_.icPoints,
                 ui_.remarks,
                 ui_.ok,
                 ui_.cancel});
    UseEnterToConfirm(ui_.ok);
    // The section is one text in two fields: Enter goes from its start to its end.
    MoveOnWithEnter(ui_.sectionStart);

    connect(ui_.ok, &QPushButton::clicked, this, &RouteDialog::StoreEntry);
    connect(ui_.cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void RouteDialog::SetUpControls()
{
    const QString yen = QStringLiteral("円");
    ui_.name = AddField(this, "Edit1", {56, 8, 329, 20}, 8, QStringLiteral("名　称"));
    ui_.sectionStart = AddField(this, "Edit2", {56, 40, 100, 20}, 8, QStringLiteral("区　間"));
    ui_.sectionEnd = AddField(this, "Edit3", {192, 40, 100, 20}, 168, QStringLiteral("－"));
    ui_.fare = AddField(this, "Edit4", {56, 72, 97, 20}, 8, QStringLiteral("切符代"), yen);
    ui_.couponPrice = AddField(this, "Edit9", {56, 104, 97, 20}, 8, QStringLiteral("回数券"), yen);
    ui_.couponRides = AddField(this, "Edit10", {184, 104, 41, 20}, 0, {}, QStringLiteral("枚"));

    ui_.passes = AddGroupBox(this, "GroupBox1", QStringLiteral("定期券"), {8, 136, 177, 121});
    ui_.pass1 = AddField(ui_.passes, "Edit5", {50, 24, 100, 20}, 8, QStringLiteral("１ヶ月"), yen);
    ui_.pass3 = AddField(ui_.passes, "Edit6", {50, 56, 100, 20}, 8, QStringLiteral("３ヶ月"), yen);
    ui_.pass6 = AddField(ui_.passes, "Edit7", {50, 88, 100, 20}, 8, QStringLiteral("６ヶ月"), yen);

    ui_.prepaid = AddGroupBox(this, "GroupBox2", QStringLiteral("プリペイドカード"), {192, 136, 193, 121});
    ui_.prepaidPrice = AddField(ui_.prepaid, "Edit11", {64, 24, 97, 20}, 8, QStringLiteral("購入金額"), yen);
    ui_.prepaidValue = AddField(ui_.prepaid, "Edit12", {64, 56, 97, 20}, 8, QStringLiteral("使用金額"), yen);

    ui_.remarks = AddField(this, "Edit8", {64, 272, 313, 20}, 8, QStringLiteral("備　　　考"));
    ui_.ok = AddButton(this, "Button1", QStringLiteral("&OK"), {80, 304, 129, 25});
    ui_.cancel = AddButton(this, "Button2", QStringLiteral("&CANCEL"), {248, 304, 129, 25});
}

// The IC card came after the form's design: its group goes below the pass and prepaid groups, and
// the remarks and the buttons move down by its height, so the designed controls keep their places
// relative to each other.
void RouteDialog::AddIcCardGroup()
{
    const int top = ui_.passes->geometry().bottom() + 8;
    const int shift = IcGroupHeight + 8;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->y() >= top)
            child->move(child->x(), child->y() + shift);
    }
    setFixedSize(width(), height() + shift);

    ui_.icCard = AddGroupBox(this, "IcCardGroup", QStringLiteral("ICカード"), {8, top, 377, IcGroupHeight});
    ui_.icFare =
        AddField(ui_.icCard, "IcFareEdit", {64, 24, 97, 20}, 8, QStringLiteral("IC運賃"), QStringLiteral("円"));
    ui_.icRebateFrom = AddField(
        ui_.icCard, "IcRebateFromEdit", {264, 24, 49, 20}, 192, QStringLiteral("還元開始"), QStringLiteral("回/月"));
    ui_.icRebatePercent =
        AddField(ui_.icCard, "IcRebatePercentEdit", {64, 56, 49, 20}, 8, QStringLiteral("還元率"), QStringLiteral("%"));
    ui_.icPoints = AddField(
        ui_.icCard, "IcPointsEdit", {264, 56, 49, 20}, 192, QStringLiteral("乗車ポイント"), QStringLiteral("0.1%"));
}

void RouteDialog::SetMode(Mode mode)
{
    mode_ = mode;
    setWindowTitle(mode == Mode::Add ? QStringLiteral("定期情報－追加") : QStringLiteral("定期情報－修正"));
}

void RouteDialog::OpenForAdd()
{
    SetMode(Mode::Add);
    FillForAdd();
    ShowPlaced();
}

// The fields are filled here, not when the window shows: a form already open for another route
// must show the route it now changes.
void RouteDialog::OpenForEdit(int record)
{
    std::error_code error;
    if (!std::filesystem::exists(session_.DataDirectory() / storage::RouteFileName, error)) {
        OpenForAdd();
        return;
    }
    storage::RouteRecord route;
    if (!RunReportingErrors(parentWidget(), [&] { route = storage::ReadRoute(session_.DataDirectory(), record); }))
        return;
    editedRecord_ = record;
    editedRoute_ = route;
    SetMode(Mode::Edit);
    FillFrom(route);
    ShowPlaced();
}

// Placed before it shows, so that it appears in its place and does not jump there.
void RouteDialog::ShowPlaced()
{
    if (!isVisible())
        PlaceFromParent({50, 50});
    ShowOrRaise();
}

void RouteDialog::FollowDeletedRoute(int record)
{
    if (mode_ != Mode::Edit || editedRecord_ < 0)
        return;
    if (record == editedRecord_)
        editedRecord_ = -1;
    else if (record < editedRecord_)
        --editedRecord_;
}

void RouteDialog::showEvent(QShowEvent* event)
{
    VelmoDialog::showEvent(event);
    ui_.name->setFocus();
}

void RouteDialog::FillForAdd()
{
    for (QLineEdit* text : {ui_.name, ui_.sectionStart, ui_.sectionEnd, ui_.remarks})
        text->clear();
    for (QLineEdit* number : {ui_.fare,
                              ui_.couponPrice,
                              ui_.couponRides,
                              ui_.pass1,
                              ui_.pass3,
                              ui_.pass6,
                              ui_.prepaidPrice,
                              ui_.prepaidValue,
                              ui_.icFare,
                              ui_.icRebateFrom,
                              ui_.icRebatePercent,
                              ui_.icPoints})
        number->setText(QStringLiteral("0"));
}

void RouteDialog::FillFrom(const storage::RouteRecord& route)
{
    ui_.name->setText(ToText(route.name));
    ui_.sectionStart->setText(ToText(route.sectionStart));
    ui_.sectionEnd->setText(ToText(route.sectionEnd));
    ui_.fare->setText(QString::number(route.fare));
    ui_.couponPrice->setText(QString::number(route.couponPrice));
    ui_.couponRides->setText(QString::number(route.couponRides));
    ui_.pass1->setText(QString::number(route.passPrice[0]));
    ui_.pass3->setText(QString::number(route.passPrice[2]));
    ui_.pass6->setText(QString::number(route.passPrice[5]));
    ui_.prepaidPrice->setText(QString::number(route.prepaidPrice));
    ui_.prepaidValue->setText(QString::number(route.prepaidValue));
    ui_.icFare->setText(QString::number(route.icFare));
    ui_.icRebateFrom->setText(QString::number(route.icRebateFrom));
    ui_.icRebatePercent->setText(QString::number(route.icRebatePercent));
    ui_.icPoints->setText(QString::number(route.icPointsPerMille));
    ui_.remarks->setText(ToText(route.remarks));
}

void RouteDialog::StoreEntry()
{
    if (const auto route = CheckedRoute())
        Store(*route);
}

std::optional<storage::RouteRecord> RouteDialog::CheckedRoute()
{
    storage::RouteRecord route;
    if (ui_.name->text().isEmpty()) {
        Warn(ui_.name, QStringLiteral("名称を入力して下さい！"));
        return std::nullopt;
    }
    if (!CheckText(ui_.name, QStringLiteral("名称")) || !CheckText(ui_.sectionStart, QStringLiteral("区間")) ||
        !CheckText(ui_.sectionEnd, QStringLiteral("区間")))
        return std::nullopt;

    const auto fare = CheckedAmount(ui_.fare, QStringLiteral("切符代"));
    if (!fare)
        return std::nullopt;
    if (*fare < 1) {
        Warn(ui_.fare, QStringLiteral("切符代は1円以上で入力して下さい！"));
        return std::nullopt;
    }
    const auto couponPrice = CheckedAmount(ui_.couponPrice, QStringLiteral("回数券"));
    if (!couponPrice)
        return std::nullopt;
    // The record keeps the rides in 16 bits: a count beyond them is refused, never cut. Coupons
    // on sale need a ride at least.
    const auto rides =
        CheckedAmountIn(ui_.couponRides, QStringLiteral("枚数"), *couponPrice > 0 ? 1 : 0, 32767, QStringLiteral("枚"));
    if (!rides)
        return std::nullopt;
    route.couponRides = static_cast<std::int16_t>(*rides);
    const auto pass1 = CheckedAmount(ui_.pass1, QStringLiteral("１ヶ月定期券"));
    const auto pass3 = pass1 ? CheckedAmount(ui_.pass3, QStringLiteral("３ヶ月定期券")) : std::nullopt;
    const auto pass6 = pass3 ? CheckedAmount(ui_.pass6, QStringLiteral("６ヶ月定期券")) : std::nullopt;
    const auto prepaidPrice = pass6 ? CheckedAmount(ui_.prepaidPrice, QStringLiteral("購入金額")) : std::nullopt;
    const auto prepaidValue = prepaidPrice ? CheckedAmount(ui_.prepaidValue, QStringLiteral("使用金額")) : std::nullopt;
    if (!prepaidValue || !CheckIcCard(route) || !CheckText(ui_.remarks, QStringLiteral("備考")))
        return std::nullopt;

    route.name = FromText(ui_.name);
    route.sectionStart = FromText(ui_.sectionStart);
    route.sectionEnd = FromText(ui_.sectionEnd);
    route.fare = *fare;
    route.couponPrice = *couponPrice;
    route.passPrice[0] = *pass1;
    route.passPrice[2] = *pass3;
    route.passPrice[5] = *pass6;
    route.prepaidPrice = *prepaidPrice;
    route.prepaidValue = *prepaidValue;
    route.remarks = FromText(ui_.remarks);
    return route;
}

// A fare of 0 or less means no IC card. The rebate and the points are kept in 16 bits, and out of
// range they would earn back more than the fare; so they are refused there, not cut.
bool RouteDialog::CheckIcCard(storage::RouteRecord& route)
{
    const auto fare = CheckedAmount(ui_.icFare, QStringLiteral("IC運賃"));
    if (!fare)
        return false;
    const auto rebateFrom =
        CheckedAmountIn(ui_.icRebateFrom, QStringLiteral("還元開始"), 0, 32767, QStringLiteral("回"));
    const auto percent =
        rebateFrom ? CheckedAmountIn(ui_.icRebatePercent, QStringLiteral("還元率"), 0, 100, QStringLiteral("%"))
                   : std::nullopt;
    const auto points =
        percent ? CheckedAmountIn(ui_.icPoints, QStringLiteral("乗車ポイント"), 0, 1000, QStringLiteral("(0.1%単位)"))
                : std::nullopt;
    if (!points)
        return false;
    route.icFare = *fare;
    route.icRebateFrom = static_cast<std::int16_t>(*rebateFrom);
    route.icRebatePercent = static_cast<std::int16_t>(*percent);
    route.icPointsPerMille = static_cast<std::int16_t>(*points);
    return true;
}

bool RouteDialog::CheckText(QLineEdit* edit, const QString& field)
{
    if (storage::FitsCodePage932(FromText(edit)))
        return true;
    Warn(edit, field + QStringLiteral("に使用できない文字が含まれています！"));
    return false;
}

void RouteDialog::Warn(QLineEdit* edit, const QString& message)
{
    ShowWarning(this, message);
    edit->setFocus();
}

void RouteDialog::Store(const storage::RouteRecord& route)
{
    const auto& dir = session_.DataDirectory();
    const bool adding = mode_ == Mode::Add;
    int stored = editedRecord_;
    bool gone = false;
    const bool written = RunReportingErrors(this, [&] {
        if (adding) {
            stored = storage::AppendRoute(dir, route);
            return;
        }
        // Never over another route: the record must still hold the route that was opened.
        gone = !EditedRouteStillStored();
        if (!gone)
            storage::ReplaceRoute(dir, editedRecord_, route);
    });
    if (gone) {
        ShowWarning(this, QStringLiteral("修正する定期情報は既に削除されています！"));
        return;
    }
    if (!written)
        return;
    // With no route in use, a new one is the one the user means to work with.
    if (adding && session_.CurrentRoute() < 0) {
        session_.SetRouteLabel(StoredLabel(route));
        session_.SetCurrentRoute(stored);
    } else if (!adding && stored == session_.CurrentRoute()) {
        session_.SetRouteLabel(StoredLabel(route));
    }
    session_.NotifyRoutesChanged();
    accept();
}

bool RouteDialog::EditedRouteStillStored() const
{
    const auto& dir = session_.DataDirectory();
    return editedRecord_ >= 0 && editedRecord_ < storage::RouteCount(dir) &&
           storage::ReadRoute(dir, editedRecord_) == editedRoute_;
}

}  // namespace velmo::ui
