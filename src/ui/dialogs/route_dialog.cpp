#include "ui/dialogs/route_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <algorithm>
#include <filesystem>
#include <utility>

#include "planner/fare_revision.h"
#include "storage/day_number.h"
#include "storage/held_passes.h"
#include "storage/routes.h"
#include "storage/text_field.h"
#include "ui/common/controls.h"
#include "ui/common/core_texts.h"
#include "ui/common/date_field.h"
#include "ui/common/dates.h"
#include "ui/common/error_report.h"
#include "ui/common/int_edit.h"
#include "ui/common/message_box.h"
#include "ui/common/paths.h"
#include "ui/common/session.h"
#include "ui/dialogs/ride_point_rule_text.h"
#include "ui/dialogs/route_search_paste_dialog.h"

namespace velmo::ui {
namespace {

constexpr int IcGroupHeight = 89;

// The off-peak passes and the ride-point rule came after the form's design: they take a column
// of their own to the right, so the designed controls keep their places.
constexpr int RightColumnLeft = 392;
constexpr int RightColumnWidth = 297;
constexpr int RuleRowHeight = 28;
// Under the preset list: its rule in a sentence of two lines, and its source in three, since
// an address is long.
constexpr int PresetRuleHeight = 30;
constexpr int PresetSourceHeight = 44;
QStringList RuleShapeNames()
{
    return {QCoreApplication::translate("velmo::ui::RouteDialog", "○回目で1回分、以降○%"),
            QCoreApplication::translate("velmo::ui::RouteDialog", "回数帯ごとの率"),
            QCoreApplication::translate("velmo::ui::RouteDialog", "月の回数で決まる率")};
}
QString PresetPrompt()
{
    return QCoreApplication::translate("velmo::ui::RouteDialog", "（選ぶと下の欄に写します）");
}

// The fare revision came last: a group across the form's whole width below the others, its
// fields in three columns.
constexpr int RevisionGroupHeight = 121;
constexpr int RevisionColumnLeft[] = {130, 316, 502};  // captions; the fields start 46 further on
constexpr int RevisionFieldWidth = 100;

// Room between a caption and its field.
constexpr int CaptionGap = 4;
// A field narrower than this could not show a count of rides or a rate.
constexpr int LeastFieldWidth = 40;

// An edit field with its caption to the left and its unit (if any) right after it. A caption
// wider than its room pushes the field's left edge on; the right edge stays, unless the field
// would become too narrow: then the field, at its least width, and its unit move on.
QLineEdit* AddField(QWidget* parent, const char* name, const QRect& bounds, int captionLeft, const QString& caption,
                    const QString& unit = {}, QLabel** unitLabel = nullptr)
{
    QRect field = bounds;
    QLabel* label = nullptr;
    if (!caption.isEmpty()) {
        label = AddLabel(parent, nullptr, caption, {captionLeft, bounds.y() + 4});
        const int after = label->geometry().right() + 1 + CaptionGap;
        field.setLeft(std::max(field.left(), after));
        const int least = std::min(LeastFieldWidth, bounds.width());
        if (field.width() < least)
            field = QRect(after, bounds.y(), least, bounds.height());
    }
    if (!unit.isEmpty()) {
        QLabel* shown = AddLabel(parent, nullptr, unit, {field.right() + 5, bounds.y() + 4});
        if (unitLabel)
            *unitLabel = shown;
    }
    QLineEdit* edit = AddEdit(parent, name, field);
    if (label)
        label->setBuddy(edit);
    return edit;
}

// For a field whose caption says little without its group, as "１ヶ月" without "定期券".
void NameWithGroup(QLineEdit* field, const QString& group, const QString& role)
{
    // Full-width digits read as plain ones.
    field->setAccessibleName((group + QLatin1Char(' ') + role).normalized(QString::NormalizationForm_KC));
}

// Returns: the label of `route` as the file holds it, its texts cut to their capacities.
QString StoredLabel(const storage::RouteRecord& route)
{
    return QString::fromStdString(
        storage::RouteLabel(storage::CutToCapacity(route.name, storage::RouteNameCapacity),
                            storage::CutToCapacity(route.sectionStart, storage::SectionCapacity),
                            storage::CutToCapacity(route.sectionEnd, storage::SectionCapacity)));
}

// A combo box with its caption to the left as its buddy, and the caption as its accessible name.
QComboBox* AddChoice(QWidget* parent, const char* name, const QRect& bounds, const QString& caption)
{
    QLabel* label = AddLabel(parent, nullptr, caption, {8, bounds.y() + 4});
    auto* choice = Named(new QComboBox(parent), name);
    choice->setGeometry(bounds);
    choice->setAccessibleName(caption);
    label->setBuddy(choice);
    return choice;
}

// A wrapped line of text across the rule group, below its caption column.
QLabel* AddPresetText(QWidget* parent, const char* name, std::pair<int, int> topAndHeight)
{
    auto* label = PlainTextLabel(parent, name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(8, topAndHeight.first, RightColumnWidth - 16, topAndHeight.second);
    return label;
}

QString Tip(const storage::RidePointPreset& preset)
{
    QString tip = QCoreApplication::translate("velmo::ui::RouteDialog", "%1から\n%2")
                      .arg(QString::fromStdString(preset.validFrom), QString::fromStdString(preset.source));
    if (!preset.note.empty())
        tip += QStringLiteral("\n") + QString::fromStdString(preset.note);
    return tip;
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
    AddOffPeakGroup();
    AddIcRuleGroup();
    AddRevisionGroup();
    AddSearchPasteButton();
    LoadPresets(PathOf(QCoreApplication::applicationDirPath()) / storage::RidePointPresetFileName);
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
                 ui_.offPeakPrice[0],
                 ui_.offPeakPrice[1],
                 ui_.offPeakPrice[2],
                 ui_.preset,
                 ui_.ruleShape,
                 ui_.bandFrom[0],
                 ui_.bandRate[0],
                 ui_.bandFrom[1],
                 ui_.bandRate[1],
                 ui_.bandFrom[2],
                 ui_.bandRate[2],
                 ui_.bandFrom[3],
                 ui_.bandRate[3],
                 ui_.fixedPoints,
                 ui_.hasRevision,
                 ui_.revisionDay,
                 ui_.revisedFare,
                 ui_.revisedIcFare,
                 ui_.revisedPass[0],
                 ui_.revisedPass[1],
                 ui_.revisedPass[2],
                 ui_.revisedOffPeak[0],
                 ui_.revisedOffPeak[1],
                 ui_.revisedOffPeak[2],
                 ui_.remarks,
                 ui_.ok,
                 ui_.cancel});
    SetTabOrder({ui_.cancel, ui_.pasteSearch});
    UseEnterToConfirm(ui_.ok);
    // The section is one text in two fields: Enter goes from its start to its end.
    MoveOnWithEnter(ui_.sectionStart);

    connect(ui_.ok, &QPushButton::clicked, this, &RouteDialog::StoreEntry);
    connect(ui_.cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_.preset, &QComboBox::activated, this, &RouteDialog::ApplyChosenPreset);
    connect(ui_.preset, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 1) {
            ui_.presetRule->clear();
            ui_.presetSource->clear();
        }
    });
    connect(ui_.ruleShape, &QComboBox::currentIndexChanged, this, &RouteDialog::EnableRuleFields);
    connect(ui_.hasRevision, &QCheckBox::toggled, this, &RouteDialog::EnableRevisionFields);
    connect(ui_.pasteSearch, &QPushButton::clicked, this, &RouteDialog::OpenSearchPaste);
}

void RouteDialog::SetUpControls()
{
    const QString yen = tr("円");
    ui_.name = AddField(this, "Edit1", {56, 8, 329, 20}, 8, tr("名　称"));
    ui_.sectionStart = AddField(this, "Edit2", {56, 40, 100, 20}, 8, tr("区　間"));
    ui_.sectionEnd = AddField(this, "Edit3", {192, 40, 100, 20}, 168, tr("－"));
    ui_.fare = AddField(this, "Edit4", {56, 72, 97, 20}, 8, tr("切符代"), yen);
    ui_.couponPrice = AddField(this, "Edit9", {56, 104, 97, 20}, 8, tr("回数券"), yen);
    ui_.couponRides = AddField(this, "Edit10", {184, 104, 41, 20}, 0, {}, tr("枚"));
    NameWithGroup(ui_.sectionStart, tr("区間"), tr("始め"));
    NameWithGroup(ui_.sectionEnd, tr("区間"), tr("終わり"));
    NameWithGroup(ui_.couponRides, tr("回数券"), tr("枚数"));

    ui_.passes = AddGroupBox(this, "GroupBox1", tr("定期券"), {8, 136, 177, 121});
    ui_.pass1 = AddField(ui_.passes, "Edit5", {50, 24, 100, 20}, 8, tr("１ヶ月"), yen);
    ui_.pass3 = AddField(ui_.passes, "Edit6", {50, 56, 100, 20}, 8, tr("３ヶ月"), yen);
    ui_.pass6 = AddField(ui_.passes, "Edit7", {50, 88, 100, 20}, 8, tr("６ヶ月"), yen);
    NameWithGroup(ui_.pass1, ui_.passes->title(), tr("１ヶ月"));
    NameWithGroup(ui_.pass3, ui_.passes->title(), tr("３ヶ月"));
    NameWithGroup(ui_.pass6, ui_.passes->title(), tr("６ヶ月"));

    ui_.prepaid = AddGroupBox(this, "GroupBox2", tr("プリペイドカード"), {192, 136, 193, 121});
    ui_.prepaidPrice = AddField(ui_.prepaid, "Edit11", {64, 24, 97, 20}, 8, tr("購入金額"), yen);
    ui_.prepaidValue = AddField(ui_.prepaid, "Edit12", {64, 56, 97, 20}, 8, tr("使用金額"), yen);

    ui_.remarks = AddField(this, "Edit8", {64, 272, 313, 20}, 8, tr("備　　　考"));
    ui_.ok = AddButton(this, "Button1", QStringLiteral("&OK"), {80, 304, 129, 25});
    ui_.cancel = AddButton(this, "Button2", tr("&CANCEL"), {248, 304, 129, 25});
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

    ui_.icCard = AddGroupBox(this, "IcCardGroup", tr("ICカード"), {8, top, 377, IcGroupHeight});
    ui_.icFare = AddField(ui_.icCard, "IcFareEdit", {64, 24, 97, 20}, 8, tr("IC運賃"), tr("円"));
    ui_.icRebateFrom = AddField(ui_.icCard, "IcRebateFromEdit", {264, 24, 49, 20}, 192, tr("還元開始"), tr("回/月"));
    ui_.icRebatePercent =
        AddField(ui_.icCard, "IcRebatePercentEdit", {64, 56, 49, 20}, 8, tr("還元率"), QStringLiteral("%"));
    ui_.icPoints = AddField(ui_.icCard, "IcPointsEdit", {264, 56, 49, 20}, 192, tr("乗車ポイント"), tr("0.1%"));
}

void RouteDialog::AddOffPeakGroup()
{
    setFixedSize(RightColumnLeft + RightColumnWidth + 8, height());
    ui_.offPeak = AddGroupBox(this, "OffPeakGroup", tr("オフピーク定期"), {RightColumnLeft, 8, RightColumnWidth, 121});
    const char* names[] = {"OffPeak1Edit", "OffPeak3Edit", "OffPeak6Edit"};
    const QString months[] = {tr("１ヶ月"), tr("３ヶ月"), tr("６ヶ月")};
    const QString spoken[] = {tr("1ヶ月"), tr("3ヶ月"), tr("6ヶ月")};
    for (int i = 0; i < 3; ++i) {
        ui_.offPeakPrice[i] = AddField(ui_.offPeak, names[i], {50, 24 + 32 * i, 100, 20}, 8, months[i], tr("円"));
        ui_.offPeakPrice[i]->setAccessibleName(tr("オフピーク定期 ") + spoken[i]);
    }
}

void RouteDialog::AddIcRuleGroup()
{
    const int top = ui_.passes->y();
    const int bottom = ui_.icCard->geometry().bottom();
    // The preset's texts push the rows below them down; what lies below the IC card moves with them.
    const int textsHeight = PresetRuleHeight + 2 + PresetSourceHeight + 4;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->y() > bottom)
            child->move(child->x(), child->y() + textsHeight);
    }
    setFixedSize(width(), height() + textsHeight);
    ui_.icRule = AddGroupBox(this,
                             "IcRuleGroup",
                             tr("ICカードの還元ルール"),
                             {RightColumnLeft, top, RightColumnWidth, bottom - top + 1 + textsHeight});
    ui_.preset = AddChoice(ui_.icRule, "IcPresetCombo", {104, 22, 185, 22}, tr("鉄道会社のルール"));
    ui_.presetRule = AddPresetText(ui_.icRule, "IcPresetRuleLabel", {22 + RuleRowHeight, PresetRuleHeight});
    ui_.presetSource = AddPresetText(
        ui_.icRule, "IcPresetSourceLabel", {22 + RuleRowHeight + PresetRuleHeight + 2, PresetSourceHeight});
    ui_.presetSource->setTextInteractionFlags(Qt::TextSelectableByMouse);  // an address to copy
    const int shapeTop = 22 + RuleRowHeight + textsHeight;
    ui_.ruleShape = AddChoice(ui_.icRule, "IcRuleShapeCombo", {104, shapeTop, 185, 22}, tr("還元の方式"));
    ui_.ruleShape->addItems(RuleShapeNames());
    for (std::size_t k = 0; k < storage::IcBandCount; ++k) {
        const int y = shapeTop + 2 + RuleRowHeight * static_cast<int>(k + 1);
        const QString band = tr("帯%1").arg(k + 1);
        const QByteArray from = QStringLiteral("IcBand%1FromEdit").arg(k + 1).toLatin1();
        const QByteArray rate = QStringLiteral("IcBand%1RateEdit").arg(k + 1).toLatin1();
        QLabel* between = nullptr;
        ui_.bandFrom[k] = AddField(ui_.icRule, from.constData(), {40, y, 49, 20}, 8, band, tr("回目から"), &between);
        // The words between the two fields are longer in English ("from ride …, rate").
        const int rateLeft = std::max(160, between->geometry().right() + 1 + 5);
        ui_.bandRate[k] = AddField(ui_.icRule, rate.constData(), {rateLeft, y, 49, 20}, 0, {}, tr("0.1%"));
        ui_.bandFrom[k]->setAccessibleName(tr("還元帯%1 開始回").arg(k + 1));
        ui_.bandRate[k]->setAccessibleName(tr("還元帯%1 率(0.1%)").arg(k + 1));
    }
    const int y = shapeTop + 2 + RuleRowHeight * static_cast<int>(storage::IcBandCount + 1);
    ui_.fixedPoints = AddField(ui_.icRule, "IcFixedPointsEdit", {104, y, 49, 20}, 8, tr("固定ポイント"), tr("円/回"));
    ui_.fixedPoints->setAccessibleName(tr("固定ポイント(円/回)"));
}

// Below the IC card and its rule; the remarks and the buttons move down by the group's height.
void RouteDialog::AddRevisionGroup()
{
    const int top = std::max(ui_.icCard->geometry().bottom(), ui_.icRule->geometry().bottom()) + 1 + 8;
    const int shift = RevisionGroupHeight + 8;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->y() >= top)
            child->move(child->x(), child->y() + shift);
    }
    setFixedSize(width(), height() + shift);

    const QString group = tr("運賃改定");
    const QString yen = tr("円");
    ui_.revision = AddGroupBox(
        this, "RevisionGroup", group, {8, top, RightColumnLeft + RightColumnWidth - 8, RevisionGroupHeight});
    ui_.hasRevision = Named(new QCheckBox(tr("運賃改定あり(&R)"), ui_.revision), "RevisionCheck");
    ui_.hasRevision->move(8, 24);
    ui_.hasRevision->adjustSize();

    const auto bounds = [](int column, int row) {
        return QRect(RevisionColumnLeft[column] + 46, 24 + 32 * row, RevisionFieldWidth, 20);
    };
    ui_.revisionDay = AddDateField(ui_.revision, "RevisionDateEdit", bounds(0, 0));
    AddLabel(ui_.revision, nullptr, tr("改定日"), {RevisionColumnLeft[0], 28})->setBuddy(ui_.revisionDay);
    ui_.revisionDay->setAccessibleName(group + tr(" 改定日"));
    ui_.revisedFare = AddField(ui_.revision, "RevisedFareEdit", bounds(1, 0), RevisionColumnLeft[1], tr("切符代"), yen);
    ui_.revisedIcFare =
        AddField(ui_.revision, "RevisedIcFareEdit", bounds(2, 0), RevisionColumnLeft[2], tr("IC運賃"), yen);
    NameWithGroup(ui_.revisedFare, group, tr("切符代"));
    NameWithGroup(ui_.revisedIcFare, group, tr("IC運賃"));

    const QString months[] = {tr("１ヶ月"), tr("３ヶ月"), tr("６ヶ月")};
    const char* passNames[] = {"RevisedPass1Edit", "RevisedPass3Edit", "RevisedPass6Edit"};
    const char* offPeakNames[] = {"RevisedOffPeak1Edit", "RevisedOffPeak3Edit", "RevisedOffPeak6Edit"};
    AddLabel(ui_.revision, nullptr, tr("定期券"), {8, 60});
    AddLabel(ui_.revision, nullptr, tr("オフピーク定期"), {8, 92});
    for (int i = 0; i < 3; ++i) {
        ui_.revisedPass[i] = AddField(ui_.revision, passNames[i], bounds(i, 1), RevisionColumnLeft[i], months[i], yen);
        ui_.revisedOffPeak[i] =
            AddField(ui_.revision, offPeakNames[i], bounds(i, 2), RevisionColumnLeft[i], months[i], yen);
        NameWithGroup(ui_.revisedPass[i], group + tr(" 定期券"), months[i]);
        NameWithGroup(ui_.revisedOffPeak[i], group + tr(" オフピーク定期"), months[i]);
    }
}

// Without the tick the route has no revision: its fields stay as typed, but are not stored.
void RouteDialog::EnableRevisionFields()
{
    const bool revised = ui_.hasRevision->isChecked();
    for (QWidget* child : ui_.revision->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child != ui_.hasRevision)
            child->setEnabled(revised);
    }
}

// On the buttons' row, at the right edge of the form, clear of the designed buttons.
void RouteDialog::AddSearchPasteButton()
{
    const QRect ok = ui_.ok->geometry();
    const QString caption = tr("検索結果の貼り付け(&V)...");
    const int width = std::max(ok.width(), fontMetrics().horizontalAdvance(caption) + 24);
    ui_.pasteSearch = AddButton(
        this, "SearchPasteButton", caption, {RightColumnLeft + RightColumnWidth - width, ok.y(), width, ok.height()});
}

void RouteDialog::OpenSearchPaste()
{
    if (!searchPaste_) {
        searchPaste_ = new RouteSearchPasteDialog(this);
        connect(searchPaste_, &QDialog::accepted, this, &RouteDialog::FillFromSearch);
    }
    searchPaste_->Start();
}

// Only what the text gave: a field it did not give keeps what it holds.
void RouteDialog::FillFromSearch()
{
    const auto& found = searchPaste_->Found();
    if (!found)
        return;
    const auto fillText = [](QLineEdit* field, const std::string& text) {
        if (!text.empty())
            field->setText(ToText(text));
    };
    const auto fillAmount = [](QLineEdit* field, const std::optional<std::int32_t>& amount) {
        if (amount)
            field->setText(QString::number(*amount));
    };
    fillText(ui_.sectionStart, found->from);
    fillText(ui_.sectionEnd, found->to);
    fillAmount(ui_.fare, found->ticketFare);
    fillAmount(ui_.icFare, found->icFare);
    fillAmount(ui_.pass1, found->pass1);
    fillAmount(ui_.pass3, found->pass3);
    fillAmount(ui_.pass6, found->pass6);
}

void RouteDialog::FillRevision(const storage::RouteRecord& route)
{
    const storage::FareRevision& revision = route.revision;
    const auto day = planner::RevisionDay(planner::PriceListOf(route));
    ui_.hasRevision->setChecked(day.has_value());
    ui_.revisionDay->setDate(day ? ToQDate(*day) : QDate::currentDate());
    ui_.revisedFare->setText(QString::number(revision.fare));
    ui_.revisedIcFare->setText(QString::number(revision.icFare));
    for (std::size_t k = 0; k < revision.passPrice.size(); ++k) {
        ui_.revisedPass[k]->setText(QString::number(revision.passPrice[k]));
        ui_.revisedOffPeak[k]->setText(QString::number(revision.offPeakPrice[k]));
    }
    EnableRevisionFields();
}

void RouteDialog::LoadPresets(const std::filesystem::path& file)
{
    ui_.preset->clear();
    presets_.clear();
    try {
        presets_ = storage::ReadRidePointPresets(file);
    } catch (const std::exception& error) {
        // The form works without the table; the one item says what is wrong with it.
        ui_.preset->addItem(tr("（ルール表を読めません）"));
        ui_.preset->setItemData(0, ExceptionText(error), Qt::ToolTipRole);
        ui_.preset->setToolTip(Qt::convertFromPlainText(ExceptionText(error)));
        return;
    }
    ui_.preset->setToolTip({});
    ui_.preset->addItem(PresetPrompt());
    for (const auto& preset : presets_) {
        ui_.preset->addItem(QString::fromStdString(preset.name));
        ui_.preset->setItemData(ui_.preset->count() - 1, Tip(preset), Qt::ToolTipRole);
    }
}

// Copies the chosen rule into the fields; the route keeps it only when OK stores it.
void RouteDialog::ApplyChosenPreset(int index)
{
    if (index < 1 || index > static_cast<int>(presets_.size()))
        return;
    const storage::RidePointPreset& preset = presets_[static_cast<std::size_t>(index - 1)];
    storage::RouteRecord rule;
    storage::ApplyPreset(preset, rule);
    ui_.presetRule->setText(RidePointRuleSentence(rule));
    ui_.presetSource->setText(RidePointSourceText(preset));
    ui_.icRebateFrom->setText(QString::number(rule.icRebateFrom));
    ui_.icRebatePercent->setText(QString::number(rule.icRebatePercent));
    ui_.icPoints->setText(QString::number(rule.icPointsPerMille));
    FillRule(rule);
}

// The rebate fields belong to the first shape, the bands to the other two.
void RouteDialog::EnableRuleFields()
{
    const bool oneFareBack = ui_.ruleShape->currentIndex() == static_cast<int>(storage::IcRuleShape::OneFareBack);
    ui_.icRebateFrom->setEnabled(oneFareBack);
    ui_.icRebatePercent->setEnabled(oneFareBack);
    for (std::size_t k = 0; k < storage::IcBandCount; ++k) {
        ui_.bandFrom[k]->setEnabled(!oneFareBack);
        ui_.bandRate[k]->setEnabled(!oneFareBack);
    }
}

void RouteDialog::FillRule(const storage::RouteRecord& route)
{
    const int shape = static_cast<int>(route.icRuleShape);
    // A shape this program does not know shows as the first; OK then stores that one.
    ui_.ruleShape->setCurrentIndex(shape < ui_.ruleShape->count() ? shape : 0);
    for (std::size_t k = 0; k < storage::IcBandCount; ++k) {
        ui_.bandFrom[k]->setText(QString::number(route.icBands[k].from));
        ui_.bandRate[k]->setText(QString::number(route.icBands[k].perMille));
    }
    ui_.fixedPoints->setText(QString::number(route.icFixedPoints));
    EnableRuleFields();
}

void RouteDialog::SetMode(Mode mode)
{
    mode_ = mode;
    setWindowTitle(mode == Mode::Add ? tr("定期情報－追加") : tr("定期情報－修正"));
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
                              ui_.icPoints,
                              ui_.offPeakPrice[0],
                              ui_.offPeakPrice[1],
                              ui_.offPeakPrice[2]})
        number->setText(QStringLiteral("0"));
    FillRule({});
    ui_.preset->setCurrentIndex(0);
    FillRevision({});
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
    for (std::size_t k = 0; k < route.offPeakPrice.size(); ++k)
        ui_.offPeakPrice[k]->setText(QString::number(route.offPeakPrice[k]));
    FillRule(route);
    ui_.preset->setCurrentIndex(0);
    FillRevision(route);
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
        Warn(ui_.name, tr("名称を入力して下さい！"));
        return std::nullopt;
    }
    if (!CheckText(ui_.name, tr("名称")) || !CheckText(ui_.sectionStart, tr("区間")) ||
        !CheckText(ui_.sectionEnd, tr("区間")))
        return std::nullopt;

    const auto fare = CheckedAmount(ui_.fare, tr("切符代"));
    if (!fare)
        return std::nullopt;
    if (*fare < 1) {
        Warn(ui_.fare, tr("切符代は1円以上で入力して下さい！"));
        return std::nullopt;
    }
    const auto couponPrice = CheckedAmount(ui_.couponPrice, tr("回数券"));
    if (!couponPrice)
        return std::nullopt;
    // The record keeps the rides in 16 bits: a count beyond them is refused, never cut. Coupons
    // on sale need a ride at least.
    const auto rides = CheckedAmountIn(ui_.couponRides, tr("枚数"), *couponPrice > 0 ? 1 : 0, 32767, tr("枚"));
    if (!rides)
        return std::nullopt;
    route.couponRides = static_cast<std::int16_t>(*rides);
    const auto pass1 = CheckedAmount(ui_.pass1, tr("１ヶ月定期券"));
    const auto pass3 = pass1 ? CheckedAmount(ui_.pass3, tr("３ヶ月定期券")) : std::nullopt;
    const auto pass6 = pass3 ? CheckedAmount(ui_.pass6, tr("６ヶ月定期券")) : std::nullopt;
    const auto prepaidPrice = pass6 ? CheckedAmount(ui_.prepaidPrice, tr("購入金額")) : std::nullopt;
    const auto prepaidValue = prepaidPrice ? CheckedAmount(ui_.prepaidValue, tr("使用金額")) : std::nullopt;
    if (!prepaidValue || !CheckIcCard(route) || !CheckIcRule(route) || !CheckOffPeak(route) || !CheckRevision(route) ||
        !CheckText(ui_.remarks, tr("備考")))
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
    const auto fare = CheckedAmount(ui_.icFare, tr("IC運賃"));
    if (!fare)
        return false;
    const auto rebateFrom = CheckedAmountIn(ui_.icRebateFrom, tr("還元開始"), 0, 32767, tr("回"));
    const auto percent =
        rebateFrom ? CheckedAmountIn(ui_.icRebatePercent, tr("還元率"), 0, 100, QStringLiteral("%")) : std::nullopt;
    const auto points =
        percent ? CheckedAmountIn(ui_.icPoints, tr("乗車ポイント"), 0, 1000, tr("(0.1%単位)")) : std::nullopt;
    if (!points)
        return false;
    route.icFare = *fare;
    route.icRebateFrom = static_cast<std::int16_t>(*rebateFrom);
    route.icRebatePercent = static_cast<std::int16_t>(*percent);
    route.icPointsPerMille = static_cast<std::int16_t>(*points);
    return true;
}

bool RouteDialog::CheckOffPeak(storage::RouteRecord& route)
{
    for (std::size_t k = 0; k < route.offPeakPrice.size(); ++k) {
        const auto price = CheckedAmount(ui_.offPeakPrice[k], ui_.offPeakPrice[k]->accessibleName());
        if (!price)
            return false;
        route.offPeakPrice[k] = *price;
    }
    return true;
}

// Bands start from ride 1 or later, in rising order, and a start of 0 ends the list (as the
// record keeps it). No rate, together with the flat points, may give back more than the fare;
// fixed points no more than the IC fare either.
bool RouteDialog::CheckIcRule(storage::RouteRecord& route)
{
    route.icRuleShape = static_cast<storage::IcRuleShape>(std::max(0, ui_.ruleShape->currentIndex()));
    const bool bands = route.icRuleShape != storage::IcRuleShape::OneFareBack;
    int highestRate = bands ? 0 : route.icRebatePercent * 10;
    for (std::size_t k = 0; k < storage::IcBandCount; ++k) {
        const auto from = CheckedAmountIn(ui_.bandFrom[k], tr("還元帯の開始回"), 0, 32767, tr("回"));
        const auto rate =
            from ? CheckedAmountIn(ui_.bandRate[k], tr("還元帯の率"), 0, 1000, tr("(0.1%単位)")) : std::nullopt;
        if (!rate)
            return false;
        const bool ended = k > 0 && route.icBands[k - 1].from == 0;
        if (*from != 0 && (ended || (k > 0 && *from <= route.icBands[k - 1].from))) {
            Warn(ui_.bandFrom[k], tr("還元帯は帯1から順に、開始回の小さい順に入力して下さい！"));
            return false;
        }
        route.icBands[k] = {static_cast<std::int16_t>(*from), static_cast<std::int16_t>(*rate)};
        if (bands && *from != 0)
            highestRate = std::max(highestRate, int{*rate});
    }
    if (highestRate + route.icPointsPerMille > 1000) {
        Warn(ui_.icPoints, tr("還元率と乗車ポイントの合計が運賃の100%を超えています！"));
        return false;
    }
    const auto fixed = CheckedAmountIn(ui_.fixedPoints, tr("固定ポイント"), 0, 32767, tr("円"));
    if (!fixed)
        return false;
    if (route.icFare > 0 && *fixed > route.icFare) {
        Warn(ui_.fixedPoints, tr("固定ポイントはIC運賃以下で入力して下さい！"));
        return false;
    }
    route.icFixedPoints = *fixed;
    return true;
}

// A revision is a first day and at least one new value. A new value of 0 leaves the old one in
// force, so none may be below 0. Unticked, the route has no revision and its bytes stay 0.
bool RouteDialog::CheckRevision(storage::RouteRecord& route)
{
    route.revision = {};
    if (!ui_.hasRevision->isChecked())
        return true;
    storage::FareRevision revision;
    revision.firstDay = static_cast<std::int32_t>(storage::DayNumber(ToSysDays(ui_.revisionDay->date())));
    const struct {
        QLineEdit* field;
        QString name;
        std::int32_t& value;
    } amounts[] = {
        {ui_.revisedFare, tr("運賃改定の切符代"), revision.fare},
        {ui_.revisedIcFare, tr("運賃改定のIC運賃"), revision.icFare},
        {ui_.revisedPass[0], tr("運賃改定の１ヶ月定期券"), revision.passPrice[0]},
        {ui_.revisedPass[1], tr("運賃改定の３ヶ月定期券"), revision.passPrice[1]},
        {ui_.revisedPass[2], tr("運賃改定の６ヶ月定期券"), revision.passPrice[2]},
        {ui_.revisedOffPeak[0], tr("運賃改定の１ヶ月オフピーク定期"), revision.offPeakPrice[0]},
        {ui_.revisedOffPeak[1], tr("運賃改定の３ヶ月オフピーク定期"), revision.offPeakPrice[1]},
        {ui_.revisedOffPeak[2], tr("運賃改定の６ヶ月オフピーク定期"), revision.offPeakPrice[2]},
    };
    bool anyNew = false;
    for (const auto& amount : amounts) {
        const auto value = CheckedAmount(amount.field, amount.name);
        if (!value)
            return false;
        if (*value < 0) {
            Warn(amount.field, amount.name + tr("は0円以上で入力して下さい！（0は据え置き）"));
            return false;
        }
        amount.value = *value;
        anyNew = anyNew || *value > 0;
    }
    if (!anyNew) {
        Warn(ui_.revisedFare, tr("運賃改定の新しい運賃を入力して下さい！"));
        return false;
    }
    route.revision = revision;
    return true;
}

bool RouteDialog::CheckText(QLineEdit* edit, const QString& field)
{
    if (storage::FitsCodePage932(FromText(edit)))
        return true;
    Warn(edit, field + tr("に使用できない文字が含まれています！"));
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
        if (gone)
            return;
        // The held pass is tied to the record's bytes: an edit here carries it over to them.
        const auto held = storage::ReadHeldPass(dir, editedRecord_);
        storage::ReplaceRoute(dir, editedRecord_, route);
        if (held)
            storage::WriteHeldPass(dir, editedRecord_, held);
    });
    if (gone) {
        ShowWarning(this, tr("修正する定期情報は既に削除されています！"));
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
