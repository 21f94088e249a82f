/*
 * Shows the cheapest purchase plan for the current route as a table, summary, break-even list and
 * chart, and exports it as text, CSV, PNG, PDF or print. Controls and session signals lead to
 * Recompute, which builds a request from the fields, runs the planner, and fills the views or puts
 * a message in their place. The plan, its request and its table lines are set and cleared
 * together, and the exports read them rather than the widgets. Open must limit the last day,
 * restore the stored place and load the held pass before it recomputes, since the request is read
 * from those fields.
 */
#include "ui/dialogs/plan_window.h"

#include <QCoreApplication>

#include <algorithm>

#include <QApplication>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLegend>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include "storage/held_passes.h"
#include "storage/io_error.h"
#include "storage/routes.h"
#include "storage/settings.h"
#include "ui/common/contrast.h"
#include "ui/common/controls.h"
#include "ui/common/date_field.h"
#include "ui/common/dates.h"
#include "ui/common/design_font.h"
#include "ui/common/error_report.h"
#include "ui/common/language.h"
#include "ui/common/message_box.h"
#include "ui/common/paths.h"
#include "ui/common/printing.h"
#include "ui/common/save_file.h"
#include "ui/common/session.h"
#include "ui/dialogs/days_a_week_panel.h"
#include "ui/dialogs/plan_chart.h"

namespace velmo::ui {
namespace {

constexpr QSize InitialSize(960, 660);
constexpr QSize MinimumSize(640, 520);
constexpr char PlaceSection[] = "PlanWindow";
constexpr int UntilLastDay = 0;  // the horizon's months when the plan runs up to a last day
// Bounds the date that can be typed as last day, and is also the number of months sent with a
// request that has a last day.
constexpr int LongestMonths = 12;
// Fixed, whatever the display language, so that the text WritePlace stores can be parsed again by
// ReadPlace.
const QString StoredDateFormat = QStringLiteral("yyyy/MM/dd");

// Each value is both the data of its entry in the held pass box and that entry's index: Held reads
// the data, while SetHeld and LoadHeld pass the value to setCurrentIndex. The entries must
// therefore be added in this order.
enum HeldChoice { NoneHeld, RegularHeld, OffPeakHeld };

// The item has no owner until setItem hands it to the table. The flags leave out editing but keep
// selection, which copying rows depends on.
QTableWidgetItem* Cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

bool IsRefund(const PlanLine& line)
{
    return line.kind == planner::PlanRowKind::Refund;
}

// A refund happens on one day.
QString PeriodText(const PlanLine& line)
{
    // The total is tested first, because its line shows a word in place of dates.
    if (line.total)
        return QCoreApplication::translate("velmo::ui::PlanWindow", "合計");
    return IsRefund(line) ? DateText(line.first)
                          : DateText(line.first) + QCoreApplication::translate("velmo::ui::PlanWindow", "～") +
                                DateText(line.last);
}

// Empty for a refund, which covers no stretch of travel; a pass without travel days still shows
// its 0.
QString TravelDaysText(const PlanLine& line)
{
    return IsRefund(line) ? QString()
                          : QCoreApplication::translate("velmo::ui::PlanWindow", "%1日").arg(line.travelDays);
}

// Decides on the purchase-time column for both the window's table and the printed one, so the two
// agree.
bool AnyBuyText(const std::vector<PlanLine>& lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const PlanLine& line) { return !line.buy.isEmpty(); });
}

QString AskFile(QWidget* parent, PlanWindow::FileKind kind)
{
    struct Choice {
        const char* caption;
        const char* name;
        const char* filter;
        const char* suffix;
    };
    // Indexed by the value of FileKind, so the entries must stay in that enum's order. The texts
    // are only marked for translation here and are translated at each call, which lets the table
    // be a compile-time constant.
    static constexpr Choice Choices[] = {
        {QT_TRANSLATE_NOOP("velmo::ui::PlanWindow", "グラフの保存"),
         QT_TRANSLATE_NOOP("velmo::ui::PlanWindow", "購入プラン.png"),
         QT_TRANSLATE_NOOP("velmo::ui::PlanWindow", "PNG 画像 (*.png)"),
         ".png"},
        {QT_TRANSLATE_NOOP("velmo::ui::PlanWindow", "CSVで保存"),
         QT_TRANSLATE_NOOP("velmo::ui::PlanWindow", "購入プラン.csv"),
         QT_TRANSLATE_NOOP("velmo::ui::PlanWindow", "CSV ファイル (*.csv)"),
         ".csv"},
        {QT_TRANSLATE_NOOP("velmo::ui::PlanWindow", "PDFで保存"),
         QT_TRANSLATE_NOOP("velmo::ui::PlanWindow", "購入プラン.pdf"),
         QT_TRANSLATE_NOOP("velmo::ui::PlanWindow", "PDF ファイル (*.pdf)"),
         ".pdf"},
    };
    const Choice& choice = Choices[int(kind)];
    // SaveAs takes an empty name to mean that no file was chosen.
    return ChooseSaveFile(parent,
                          {PlanWindow::tr(choice.caption),
                           PlanWindow::tr(choice.name),
                           PlanWindow::tr(choice.filter),
                           QString::fromLatin1(choice.suffix)});
}

QString HtmlLines(const QStringList& lines)
{
    QStringList escaped;
    // Each line is escaped before joining, so that the line breaks added between them remain
    // markup.
    for (const QString& line : lines)
        escaped << line.toHtmlEscaped();
    return QStringLiteral("<p>") + escaped.join(QStringLiteral("<br>")) + QStringLiteral("</p>");
}

QString HtmlTable(const std::vector<PlanLine>& lines)
{
    // Taken once for the header and the rows: both must add or omit the fifth cell together, or
    // the columns would not line up.
    const bool buy = AnyBuyText(lines);
    QString html =
        QCoreApplication::translate("velmo::ui::PlanWindow",
                                    "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\">"
                                    "<tr><th>期間</th><th>購入</th><th>乗車日数</th><th>金額</th>%1</tr>")
            .arg(buy ? QCoreApplication::translate("velmo::ui::PlanWindow", "<th>購入時期</th>") : QString());
    for (const PlanLine& line : lines) {
        // The first marker takes the cell's attributes, the second its text. A total with a
        // right-aligned amount of 12,345円 becomes <td align="right"><b>12,345円</b></td>.
        const QString cell = line.total ? QStringLiteral("<td%1><b>%2</b></td>") : QStringLiteral("<td%1>%2</td>");
        const QString right = QStringLiteral(" align=\"right\"");
        // Both values go into one arg call, which fills the markers in a single pass, so a percent
        // sign inside a text is not taken for a marker.
        html += QStringLiteral("<tr>") + cell.arg(QString(), PeriodText(line).toHtmlEscaped()) +
                cell.arg(QString(), line.way.toHtmlEscaped()) + cell.arg(right, TravelDaysText(line)) +
                cell.arg(right, YenText(line.amount)) +
                (buy ? cell.arg(QString(), line.buy.toHtmlEscaped()) : QString()) + QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

}  // namespace

// The file chooser, the clock and the planner are held as callables, so each can be exchanged
// without touching the window. The clock is asked at each recompute, so a window left open past
// midnight plans from the new day.
PlanWindow::PlanWindow(Session& session, QWidget* parent)
    : VelmoDialog(session, parent, tr("購入プラン"), InitialSize),
      chooseFile_(AskFile),
      today_([] { return ToSysDays(QDate::currentDate()); }),
      planner_([](const std::filesystem::path& dir, const planner::PlanRequest& request) {
          return planner::CheapestPlan(dir, request);
      })
{
    setObjectName(QStringLiteral("PlanWindow"));
    // Unlike the designed dialogs, the plan and its chart read better larger.
    setMinimumSize(MinimumSize);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setSizeGripEnabled(true);
    // Must come first: the session's slots and FollowPalette use the widgets made here, and
    // FollowPalette reaches straight for the chart.
    SetUpControls();
    ConnectSession();
    FollowPalette();
}

void PlanWindow::changeEvent(QEvent* event)
{
    VelmoDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        FollowPalette();
}

// A theme restyles the whole chart: the plan's own styles are put back over it.
void PlanWindow::FollowPalette()
{
    QChart* chart = ui_.chartView->chart();
    const QChart::ChartTheme theme = IsDark(palette()) ? QChart::ChartThemeDark : QChart::ChartThemeLight;
    // Applying a theme discards the styles set on the chart, so it is done only on a real change.
    // A new chart starts with the light theme, so under a light palette the constructor's call
    // ends here.
    if (chart->theme() == theme)
        return;
    chart->setTheme(theme);
    chart->legend()->setFont(DesignFont());
    if (plan_)
        FillChart(*plan_);
}

PlanWindow::~PlanWindow()
{
    // Once this destructor has run, a hide by the base class no longer reaches this class's
    // hideEvent, so a window destroyed while visible has to store its place here.
    if (isVisible())
        WritePlace();
}

void PlanWindow::SetUpControls()
{
    ui_.horizon = Named(new QComboBox(this), "HorizonBox");
    ui_.horizon->addItem(tr("6ヶ月"), 6);
    ui_.horizon->addItem(tr("12ヶ月"), 12);
    ui_.horizon->addItem(tr("最終日まで"), UntilLastDay);
    // Twelve months is also the value used when the settings hold none, because ReadPlace passes
    // the current choice as its default.
    ui_.horizon->setCurrentIndex(1);
    ui_.lastDay = Named(new DateField(this), "LastDayField");
    ui_.lastDay->setAccessibleName(tr("期間 最終日"));
    ui_.lastDay->setEnabled(false);
    ui_.lastDayRange = PlainTextLabel(this, "LastDayRangeLabel");
    ui_.lastDayRange->hide();
    ui_.header = PlainTextLabel(this, "HorizonLabel");

    ui_.held = Named(new QComboBox(this), "HeldPassBox");
    ui_.held->addItem(tr("なし"), NoneHeld);
    ui_.held->addItem(tr("通常"), RegularHeld);
    ui_.held->addItem(tr("オフピーク"), OffPeakHeld);
    ui_.heldThrough = Named(new DateField(this), "HeldThroughField");
    ui_.heldThrough->setAccessibleName(tr("手持ちの定期 有効期限"));
    ui_.heldThrough->setEnabled(false);

    // The fifth column is always present and filled; FillTable only hides or shows it.
    ui_.table = Named(new QTableWidget(0, 5, this), "PlanTable");
    ui_.table->setHorizontalHeaderLabels({tr("期間"), tr("購入"), tr("乗車日数"), tr("金額"), tr("購入時期")});
    ui_.table->verticalHeader()->hide();
    ui_.table->verticalHeader()->setDefaultSectionSize(ui_.table->fontMetrics().height() + 8);
    ui_.table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // No section stretches: a stretched amount would be cut short by a long name of a pass.
    ui_.table->horizontalHeader()->setStretchLastSection(false);
    ui_.table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui_.table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The table's own Ctrl+C copies one cell; the plan's rows go whole, for a spreadsheet.
    ui_.table->installEventFilter(this);

    ui_.summary = PlainTextLabel(this, "SummaryLabel");
    ui_.breakEven = PlainTextLabel(this, "BreakEvenLabel");
    for (QLabel* label : {ui_.summary, ui_.breakEven}) {
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }

    // The chart view takes ownership of the chart when it is constructed with it.
    auto* chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignRight);  // a column of whole names; a row cuts them
    chart->legend()->setFont(DesignFont());
    chart->setMargins({4, 4, 4, 4});
    ui_.chartView = Named(new QChartView(chart, this), "PlanChart");
    ui_.chartView->setRenderHint(QPainter::Antialiasing);
    ui_.chartView->setMinimumHeight(260);

    ui_.save = Named(new QPushButton(tr("グラフをPNGで保存(&S)..."), this), "SaveChartButton");
    ui_.saveCsv = Named(new QPushButton(tr("CSVで保存(&V)..."), this), "SaveCsvButton");
    ui_.print = Named(new QPushButton(tr("印刷(&P)..."), this), "PrintButton");
    ui_.savePdf = Named(new QPushButton(tr("PDFで保存(&D)..."), this), "SavePdfButton");
    ui_.close = Named(new QPushButton(tr("閉じる(&C)"), this), "CloseButton");
    // No button is the default: Enter right after typing a date would open a save dialog.
    for (QPushButton* button : {ui_.save, ui_.saveCsv, ui_.print, ui_.savePdf, ui_.close})
        button->setAutoDefault(false);

    ui_.table->setAccessibleName(tr("購入プランの表"));
    ui_.chartView->setAccessibleName(tr("累計費用のグラフ"));
    auto* horizonLabel = new QLabel(tr("期間"), this);
    horizonLabel->setBuddy(ui_.horizon);
    auto* heldLabel = new QLabel(tr("手持ちの定期"), this);
    heldLabel->setBuddy(ui_.held);
    auto* heldUntil = new QLabel(tr("まで"), this);
    heldUntil->setBuddy(ui_.heldThrough);

    auto* top = new QHBoxLayout;
    top->addWidget(horizonLabel);
    top->addWidget(ui_.horizon);
    top->addWidget(ui_.lastDay);
    top->addWidget(ui_.lastDayRange);
    top->addStretch(1);
    auto* held = new QHBoxLayout;
    held->addWidget(heldLabel);
    held->addWidget(ui_.held);
    // "…まで" follows the date; English says "valid until …" before it.
    if (InterfaceLanguage() == Language::Japanese) {
        held->addWidget(ui_.heldThrough);
        held->addWidget(heldUntil);
    } else {
        held->addWidget(heldUntil);
        held->addWidget(ui_.heldThrough);
    }
    held->addStretch(1);
    held->addWidget(ui_.header);

    auto* side = new QVBoxLayout;
    side->addWidget(ui_.summary);
    side->addSpacing(8);
    side->addWidget(ui_.breakEven, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(ui_.table, 1);
    middle->addLayout(side, 0);

    auto* bottom = new QHBoxLayout;
    for (QPushButton* button : {ui_.save, ui_.saveCsv, ui_.print, ui_.savePdf})
        bottom->addWidget(button);
    bottom->addStretch(1);
    bottom->addWidget(ui_.close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(held);
    layout->addLayout(middle, 2);
    // The panel makes no request of its own: Recompute hands it the plan's request, and
    // ShowMessageInstead takes it away.
    ui_.daysAWeek = new DaysAWeekPanel(session_, this);
    ui_.views = Named(new QTabWidget(this), "PlanViews");
    ui_.views->setAccessibleName(tr("グラフと週の出勤日数"));
    ui_.views->addTab(ui_.chartView, tr("累計費用(&U)"));
    ui_.views->addTab(ui_.daysAWeek, tr("週の出勤日数(&K)"));
    layout->addWidget(ui_.views, 3);
    layout->addLayout(bottom);

    // The signals are connected after the initial values are set, so building the controls does
    // not run the handlers.
    connect(ui_.horizon, &QComboBox::currentIndexChanged, this, &PlanWindow::HorizonChanged);
    // With a horizon of 6 or 12 months LastDay is empty, and a change of the date does not affect
    // the plan.
    connect(ui_.lastDay, &QDateEdit::dateChanged, this, [this] {
        if (LastDay())
            RecomputeIfShown();
    });
    connect(ui_.held, &QComboBox::currentIndexChanged, this, &PlanWindow::HeldChanged);
    // Without a held pass the date is only a proposal, so there is nothing to store or recompute.
    connect(ui_.heldThrough, &QDateEdit::dateChanged, this, [this] {
        if (Held())
            HeldChanged();
    });
    connect(ui_.save, &QPushButton::clicked, this, [this] { SaveAs(FileKind::Png, &PlanWindow::SaveChart); });
    connect(ui_.saveCsv, &QPushButton::clicked, this, [this] { SaveAs(FileKind::Csv, &PlanWindow::SaveCsv); });
    connect(ui_.savePdf, &QPushButton::clicked, this, [this] { SaveAs(FileKind::Pdf, &PlanWindow::SavePdf); });
    connect(ui_.print, &QPushButton::clicked, this, &PlanWindow::Print);
    connect(ui_.close, &QPushButton::clicked, this, &QDialog::close);
}

// A route changed or chosen may hold another pass, or none.
void PlanWindow::ConnectSession()
{
    connect(&session_, &Session::CurrentRouteChanged, this, &PlanWindow::FollowRoute);
    // The allowed range moves with the start and must be set before the recompute, which reads the
    // date from the field.
    connect(&session_, &Session::ComparisonStartChanged, this, [this] {
        LimitLastDay();
        RecomputeIfShown();
    });
    connect(&session_, &Session::TravelDaysChanged, this, &PlanWindow::RecomputeIfShown);
    connect(&session_, &Session::RoutesChanged, this, &PlanWindow::FollowRoute);
}

int PlanWindow::HorizonMonths() const
{
    return ui_.horizon->currentData().toInt();
}

void PlanWindow::SetHorizonMonths(int months)
{
    // findData gives -1 for a number of months that is not offered, such as a stored 9; the
    // present choice then stays.
    const int index = ui_.horizon->findData(months);
    if (index >= 0)
        ui_.horizon->setCurrentIndex(index);
}

std::optional<std::chrono::sys_days> PlanWindow::LastDay() const
{
    // An empty result tells the planner to go by the months instead.
    if (HorizonMonths() != UntilLastDay)
        return std::nullopt;
    return ToSysDays(ui_.lastDay->date());
}

void PlanWindow::SetLastDay(std::chrono::sys_days day)
{
    {
        // The date's own signal is blocked because the code below already brings about one
        // recompute.
        const QSignalBlocker blocker(ui_.lastDay);
        ui_.lastDay->setDate(ToQDate(day));
    }
    // When the horizon already runs to a last day, choosing it again would send no signal, so the
    // recompute is called directly. Otherwise the change of the box leads to HorizonChanged, which
    // recomputes.
    if (HorizonMonths() == UntilLastDay)
        RecomputeIfShown();
    else
        SetHorizonMonths(UntilLastDay);
}

void PlanWindow::HorizonChanged()
{
    const bool untilLastDay = HorizonMonths() == UntilLastDay;
    ui_.lastDay->setEnabled(untilLastDay);
    ui_.lastDayRange->setVisible(untilLastDay);
    RecomputeIfShown();
}

// From the start up to the last day of a 12-month horizon: a date typed outside is taken as the
// nearest end, and the label beside says why.
void PlanWindow::LimitLastDay()
{
    const std::chrono::sys_days start = session_.ComparisonStart();
    // PeriodEnd gives the day after the period. A start of 2026/04/01 gives 2027/04/01, and one
    // day less makes 2027/03/31 the latest last day.
    const std::chrono::sys_days latest = planner::PeriodEnd(start, LongestMonths) - std::chrono::days{1};
    // Narrowing the range can move the date and send dateChanged. The callers recompute themselves
    // afterwards, so that signal would only cause a second run.
    const QSignalBlocker blocker(ui_.lastDay);
    ui_.lastDay->setDateRange(ToQDate(start), ToQDate(latest));
    // Only the first call proposes the latest day. Later calls keep the chosen date, which the
    // field moves only if it falls outside the new range.
    if (!lastDayLimited_)
        ui_.lastDay->setDate(ToQDate(latest));
    lastDayLimited_ = true;
    const QString range = tr("（%1～%2 の間）").arg(DateText(start), DateText(latest));
    ui_.lastDayRange->setText(range);
    ui_.lastDay->setAccessibleDescription(range);
}

std::optional<planner::HeldPass> PlanWindow::Held() const
{
    const int choice = ui_.held->currentData().toInt();
    if (choice == NoneHeld)
        return std::nullopt;
    return planner::HeldPass{choice == OffPeakHeld, ToSysDays(ui_.heldThrough->date())};
}

void PlanWindow::SetHeld(const std::optional<planner::HeldPass>& held)
{
    {
        // Both fields are changed silently, then HeldChanged is called once. Otherwise a
        // half-changed pass, with the new kind and the old date, would be stored and planned in
        // between.
        const QSignalBlocker blockChoice(ui_.held);
        const QSignalBlocker blockDate(ui_.heldThrough);
        ui_.held->setCurrentIndex(!held ? NoneHeld : held->offPeak ? OffPeakHeld : RegularHeld);
        if (held)
            ui_.heldThrough->setDate(ToQDate(held->through));
    }
    HeldChanged();
}

void PlanWindow::HeldChanged()
{
    ui_.heldThrough->setEnabled(Held().has_value());
    StoreHeld();
    RecomputeIfShown();
}

// A pass that cannot be stored still counts in this plan: the error box says it was not kept.
void PlanWindow::StoreHeld()
{
    const int route = session_.CurrentRoute();
    if (route < 0)
        return;
    RunReportingErrors(this, [&] {
        const auto& dir = session_.DataDirectory();
        // The number of routes is read from the data again, so that no pass is written for a route
        // that is no longer there.
        if (route >= storage::RouteCount(dir))
            return;
        std::optional<storage::PassInHand> pass;
        if (const auto held = Held())
            pass = storage::PassInHand{held->offPeak, held->through};
        // The file is written only when the pass differs from the stored one. Choosing "なし" leaves
        // the pass empty, which replaces a stored one.
        if (pass != storage::ReadHeldPass(dir, route))
            storage::WriteHeldPass(dir, route, pass);
    });
}

// The fields show the pass stored for the current route; with none, the field's date is the end
// of a 1-month pass from the start, ready to be chosen.
void PlanWindow::LoadHeld()
{
    std::optional<storage::PassInHand> pass;
    const int route = session_.CurrentRoute();
    // A settings file that cannot be read is reported where the window reads its place and
    // where a held pass is stored; here it holds no pass.
    try {
        if (route >= 0)
            pass = storage::ReadHeldPass(session_.DataDirectory(), route);
    } catch (const storage::IoError&) {
    }
    // Without the blockers, filling the fields would run HeldChanged, which stores the pass and
    // recomputes. The callers recompute once after loading.
    const QSignalBlocker blockChoice(ui_.held);
    const QSignalBlocker blockDate(ui_.heldThrough);
    ui_.held->setCurrentIndex(!pass ? NoneHeld : pass->offPeak ? OffPeakHeld : RegularHeld);
    // With no stored pass and a start of 2026/04/01, the period ends before 2026/05/01, so the
    // field offers 2026/04/30.
    ui_.heldThrough->setDate(
        ToQDate(pass ? pass->through : planner::PeriodEnd(session_.ComparisonStart(), 1) - std::chrono::days{1}));
    // Set here by hand, because HeldChanged, which does this otherwise, was kept from running.
    ui_.heldThrough->setEnabled(pass.has_value());
}

void PlanWindow::FollowRoute()
{
    // Nothing is lost by skipping a hidden window: Open loads the held pass and recomputes each
    // time.
    if (!isVisible())
        return;
    LoadHeld();
    Recompute();
}

void PlanWindow::Open()
{
    if (session_.CurrentRoute() < 0) {
        ShowWarning(parentWidget(), NoRouteWarningText());
        return;
    }
    // Comes before ReadPlace: the first call sets the date to the latest day, and a stored date
    // must then replace it within the limits.
    LimitLastDay();
    // Placed before its first show, so that its frame appears in place.
    if (!placed_) {
        ReadPlace();
        placed_ = true;
    }
    LoadHeld();
    // Done while the window may still be hidden, so it first appears with its contents.
    // RecomputeIfShown would do nothing at this point.
    Recompute();
    // A window opened afresh starts on its first field: the Enter that a keyboard user presses
    // next must not reach a button that opens a save dialog.
    if (!isVisible())
        ui_.horizon->setFocus(Qt::ActiveWindowFocusReason);
    ShowOrRaise();
}

// A hidden window recomputes when it is opened again.
void PlanWindow::RecomputeIfShown()
{
    if (isVisible())
        Recompute();
}

void PlanWindow::Recompute()
{
    const int route = session_.CurrentRoute();
    if (route < 0) {
        ShowMessageInstead(NoRouteWarningText());
        return;
    }
    planner::PlanRequest request;
    request.route = route;
    request.start = session_.ComparisonStart();
    // A last day travels with the longest horizon, since LimitLastDay lets it lie anywhere within
    // those 12 months.
    request.months = HorizonMonths() == UntilLastDay ? LongestMonths : HorizonMonths();
    request.lastDay = LastDay();
    request.held = Held();
    request.today = today_();
    // Stays empty in two cases, which the result of the guarded call tells apart: the route no
    // longer exists, or reading the data failed.
    std::optional<planner::Plan> plan;
    const bool ran = RunReportingErrors(this, [&] {
        // The route may be gone from a file that changed behind the program's back.
        if (route >= storage::RouteCount(session_.DataDirectory()))
            return;
        plan = planner_(session_.DataDirectory(), request);
    });
    if (!plan) {
        ShowMessageInstead(ran ? NoRouteWarningText() : tr("データを読み込めませんでした。"));
        return;
    }
    // Stored before anything is filled: FillTable reads the lines, and Title reads the plan
    // without checking that there is one.
    plan_ = std::move(plan);
    request_ = request;
    lines_ = PlanLines(*plan_, planner::DayMadeOn(request.today, request.start));
    FillHeader(*plan_);
    FillTable();
    ui_.summary->setText(SummaryLines(*plan_).join(QLatin1Char('\n')));
    ui_.breakEven->setText(BreakEvenLines(*plan_).join(QLatin1Char('\n')));
    FillChart(*plan_);
    EnableExports(true);
    // The title names the route and the horizon, so it has to be set again with each new plan.
    ui_.daysAWeek->SetTitle(Title());
    ui_.daysAWeek->SetRequest(request_);
}

// Nothing of an earlier plan stays on show.
void PlanWindow::ShowMessageInstead(const QString& text)
{
    plan_.reset();
    request_.reset();
    lines_.clear();
    ui_.header->clear();
    ui_.table->setRowCount(0);
    // The message takes the summary's place, the one text that remains in the emptied window.
    ui_.summary->setText(text);
    ui_.breakEven->clear();
    ClearPlanChart(*ui_.chartView->chart());
    ui_.chartView->setAccessibleDescription(QString());
    EnableExports(false);
    ui_.daysAWeek->SetRequest(std::nullopt);
}

// The chart, and what a screen reader says for it: each line with its total.
void PlanWindow::FillChart(const planner::Plan& plan)
{
    QChart& chart = *ui_.chartView->chart();
    FillPlanChart(chart, plan);
    std::vector<planner::WideAmount> totals;
    // The totals must be in the order in which FillPlanChart adds its series, the single ways
    // first and the plan last, because they are paired by position below.
    for (const planner::SingleWay& single : plan.singles)
        totals.push_back(single.total);
    totals.push_back(plan.total);
    QStringList lines;
    const auto series = chart.series();
    // Stops at the shorter of the two lists, so a series without a total is left out of the
    // description.
    for (qsizetype i = 0; i < series.size() && i < qsizetype(totals.size()); ++i)
        lines << QStringLiteral("%1 %2").arg(series[i]->name(), YenText(totals[std::size_t(i)]));
    ui_.chartView->setAccessibleDescription(lines.join(tr("、")));
}

void PlanWindow::EnableExports(bool enable)
{
    for (QPushButton* button : {ui_.save, ui_.saveCsv, ui_.print, ui_.savePdf})
        button->setEnabled(enable);
}

void PlanWindow::FillHeader(const planner::Plan& plan)
{
    // The plan's end is the day after its last day, hence the one day less.
    ui_.header->setText(tr("%1～%2　乗車日数 %3日")
                            .arg(DateText(plan.first), DateText(plan.end - std::chrono::days{1}))
                            .arg(plan.travelDays));
}

// The column of when to buy shows only on a route with a fare revision ahead.
void PlanWindow::FillTable()
{
    // The rows must exist before setItem is called; setItem then deletes the item it replaces.
    ui_.table->setRowCount(int(lines_.size()));
    ui_.table->setColumnHidden(4, !AnyBuyText(lines_));
    QFont bold = ui_.table->font();
    bold.setBold(true);
    for (int row = 0; row < int(lines_.size()); ++row) {
        const PlanLine& line = lines_[std::size_t(row)];
        ui_.table->setItem(row, 0, Cell(PeriodText(line)));
        ui_.table->setItem(row, 1, Cell(line.way));
        ui_.table->setItem(row, 2, Cell(TravelDaysText(line), Qt::AlignRight));
        ui_.table->setItem(row, 3, Cell(YenText(line.amount), Qt::AlignRight));
        // Set even when the column is hidden, because the loop below expects an item in every
        // column of the total's row.
        ui_.table->setItem(row, 4, Cell(line.buy));
        for (int column = 0; line.total && column < ui_.table->columnCount(); ++column)
            ui_.table->item(row, column)->setFont(bold);
    }
}

// Enter on a button presses it; in a field, what the field says is already applied, and the plan
// is computed again. A date field has done that itself: on Enter it gives its date once more.
void PlanWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        VelmoDialog::keyPressEvent(event);
        return;
    }
    // The focus may be on an editor inside a date field rather than on the field itself, which is
    // why both the fields and their children are tested below.
    QWidget* focused = focusWidget();
    if (auto* button = qobject_cast<QPushButton*>(focused))
        button->click();
    else if (!ui_.lastDay->isAncestorOf(focused) && !ui_.heldThrough->isAncestorOf(focused) && focused != ui_.lastDay &&
             focused != ui_.heldThrough)
        RecomputeIfShown();
}

bool PlanWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui_.table && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        // Returning true afterwards keeps the key from the table, which would put a single cell on
        // the clipboard instead.
        CopySelectedLines();
        return true;
    }
    return VelmoDialog::eventFilter(watched, event);
}

void PlanWindow::CopySelectedLines()
{
    std::vector<PlanLine> selected;
    // A row's number is also its index in the lines, so sorting the table would copy the wrong
    // ones. Rows are copied from top to bottom, in whatever order they were selected.
    for (int row = 0; row < int(lines_.size()); ++row)
        if (ui_.table->selectionModel()->isRowSelected(row))
            selected.push_back(lines_[std::size_t(row)]);
    // With no row selected the clipboard keeps what it had.
    if (!selected.empty())
        QApplication::clipboard()->setText(PlanLinesAsTabText(selected));
}

QString PlanWindow::Title() const
{
    const QString route = session_.RouteLabel().trimmed();
    return tr("購入プラン　%1%2")
        .arg(route.isEmpty() ? QString() : route + tr("　"), HorizonText(*plan_, HorizonMonths()));
}

void PlanWindow::SaveChart(const std::filesystem::path& file)
{
    if (!plan_)
        return;
    // The picture is encoded in memory, so it goes through the same WriteExportFile as the CSV and
    // PDF bytes.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    PlanChartImage(*plan_, Title() + tr("　合計 ") + YenText(plan_->total)).save(&buffer, "PNG");
    WriteExportFile(file, png);
}

void PlanWindow::SaveCsv(const std::filesystem::path& file)
{
    // Writes all the plan's lines, whatever is selected in the table.
    if (plan_)
        WriteExportFile(file, PlanLinesAsCsv(lines_));
}

void PlanWindow::SavePdf(const std::filesystem::path& file)
{
    if (plan_)
        WriteExportFile(file, PdfBytes(*PlanDocument()));
}

std::unique_ptr<QTextDocument> PlanWindow::PlanDocument() const
{
    // Printing and PDF share this document, so paper and file have the same content. Without a
    // plan it is empty.
    auto document = std::make_unique<QTextDocument>();
    if (!plan_)
        return document;
    document->setDefaultFont(DesignFont());
    const QUrl chart(QStringLiteral("velmo:chart.png"));
    // The address is only a key that ties the image in the HTML to this resource, so nothing is
    // loaded from disk. The chart gets no title, as the heading above it already has it.
    document->addResource(QTextDocument::ImageResource, chart, PlanChartImage(*plan_, QString()));
    document->setHtml(QStringLiteral("<h2>%1</h2>").arg(Title().toHtmlEscaped()) + HtmlTable(lines_) +
                      HtmlLines(SummaryLines(*plan_)) + HtmlLines(BreakEvenLines(*plan_)) +
                      QStringLiteral("<p><img src=\"%1\" width=\"%2\"></p>").arg(chart.toString()).arg(PrintableWidth));
    // After the HTML, which sets a title of its own (none).
    document->setMetaInformation(QTextDocument::DocumentTitle, Title());
    return document;
}

void PlanWindow::SaveAs(FileKind kind, void (PlanWindow::*save)(const std::filesystem::path&))
{
    const QString file = chooseFile_(this, kind);
    if (file.isEmpty())
        return;
    // The saving method runs inside the guard, so a failure while building or writing the file is
    // reported over this window.
    RunReportingErrors(this, [&] { (this->*save)(PathOf(file)); });
}

void PlanWindow::Print()
{
    if (plan_)
        PrintDocument(this, *PlanDocument());
}

// Settings ---------------------------------------------------------------------------------

void PlanWindow::hideEvent(QHideEvent* event)
{
    VelmoDialog::hideEvent(event);
    WritePlace();
}

// Without a stored place the window opens beside the main window; a stored one is kept on the
// screen, so that a window left on a monitor since unplugged comes back into sight.
void PlanWindow::ReadPlace()
{
    // Filled only at the end of the guarded block: if reading fails earlier, the window takes its
    // default place.
    std::optional<QRect> stored;
    RunReportingErrors(this, [&] {
        const auto settings = storage::SettingsFile::Load(session_.DataDirectory());
        SetHorizonMonths(settings.ReadInt(PlaceSection, "Months", HorizonMonths()));
        // Restored even when another horizon is chosen, so that the date is ready once "最終日まで" is
        // picked.
        if (const auto stored = settings.Text(PlaceSection, "LastDay")) {
            const QDate day = QDate::fromString(QString::fromStdString(*stored), StoredDateFormat);
            if (day.isValid())
                ui_.lastDay->setDate(day);
        }
        // Zero stands for a missing size, and only the size decides whether a place was stored,
        // because 0 is a valid left or top.
        const int width = settings.ReadInt(PlaceSection, "Width", 0);
        const int height = settings.ReadInt(PlaceSection, "Height", 0);
        if (width > 0 && height > 0)
            stored = QRect(
                settings.ReadInt(PlaceSection, "Left", 0), settings.ReadInt(PlaceSection, "Top", 0), width, height);
    });
    if (!stored) {
        PlaceFromParent({60, 40});
        return;
    }
    // The virtual geometry spans all connected monitors, so a window on a second one stays there.
    const QRect screen = this->screen() ? this->screen()->availableVirtualGeometry() : QRect(0, 0, 1920, 1080);
    // The minimum is applied last and wins over a smaller screen. On 1920 by 1080, a stored 3000
    // by 400 becomes 1920 by 520.
    const QSize size = stored->size().boundedTo(screen.size()).expandedTo(MinimumSize);
    resize(size);
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. On a screen from 0 to 1919, a window 960 wide with a stored left of 2500 moves to
    // 959.
    PlaceAt({std::clamp(stored->left(), screen.left(), std::max(screen.left(), screen.right() - size.width())),
             std::clamp(stored->top(), screen.top(), std::max(screen.top(), screen.bottom() - size.height()))});
}

void PlanWindow::WritePlace()
{
    // Until Open has read the stored place, the window has only its initial geometry, which must
    // not overwrite the stored one.
    if (!placed_)
        return;
    const QRect frame = frameGeometry();
    RunReportingErrors(nullptr, [&] {
        // Loaded afresh, so that settings written since ReadPlace, a held pass for instance, are
        // not overwritten with old values.
        auto settings = storage::SettingsFile::Load(session_.DataDirectory());
        settings.WriteInt(PlaceSection, "Months", HorizonMonths());
        // With another horizon nothing is written here, and a last day stored earlier stays in the
        // file.
        if (const auto day = LastDay())
            settings.WriteText(PlaceSection, "LastDay", ToQDate(*day).toString(StoredDateFormat).toStdString());
        // The position is that of the frame, while the size leaves the frame out, as the resize in
        // ReadPlace expects.
        settings.WriteInt(PlaceSection, "Left", frame.left());
        settings.WriteInt(PlaceSection, "Top", frame.top());
        settings.WriteInt(PlaceSection, "Width", width());
        settings.WriteInt(PlaceSection, "Height", height());
        settings.Save();
    });
}

}  // namespace velmo::ui
