/*
 * Lists the stored routes and serves two purposes by mode: choosing the session's current route,
 * or adding, changing and deleting routes. A row carries its route's record number, and listed_
 * keeps the records as they were read, at the same indexes. Selecting and deleting compare that
 * copy with Velmo.dat before acting, because a record number only means something while the file
 * is unchanged. Adding and editing are handed on by signals. The list is read again at each show
 * and, while visible, after each RoutesChanged from the session.
 */
#include "ui/dialogs/route_list_dialog.h"

#include <QCoreApplication>

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "storage/held_passes.h"
#include "storage/routes.h"
#include "ui/common/design_font.h"
#include "ui/common/error_report.h"
#include "ui/common/message_box.h"
#include "ui/common/session.h"

namespace velmo::ui {
namespace {

QString NothingSelected()
{
    return QCoreApplication::translate("velmo::ui::RouteListDialog", "項目を選択して下さい！");
}
QString ListOutdated()
{
    return QCoreApplication::translate("velmo::ui::RouteListDialog",
                                       "選択した定期情報は、一覧を表示した後に変更または削除されています。\n"
                                       "一覧を新しくしましたので、もう一度選択して下さい。");
}
// Where a row keeps its route's record number.
constexpr int RecordRole = Qt::UserRole;

QString LabelOf(const storage::RouteRecord& route)
{
    return QString::fromStdString(storage::RouteLabel(route.name, route.sectionStart, route.sectionEnd));
}

}  // namespace

RouteListDialog::RouteListDialog(Session& session, QWidget* parent)
    : VelmoDialog(session, parent, QString(), QSize(238, 288))
{
    setObjectName(QStringLiteral("VelmoSetForm"));
    setWindowTitle(Caption());
    SetUpControls();
    SetTabOrder({ui_.routes, ui_.selectOrAdd, ui_.close, ui_.edit, ui_.remove});

    connect(ui_.selectOrAdd, &QPushButton::clicked, this, &RouteListDialog::SelectOrAddRoute);
    connect(ui_.close, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_.edit, &QPushButton::clicked, this, &RouteListDialog::EditRoute);
    connect(ui_.remove, &QPushButton::clicked, this, &RouteListDialog::AskAndDeleteRoute);
    connect(ui_.routes, &QListWidget::itemDoubleClicked, this, &RouteListDialog::SelectOrEditRoute);
    // Rows keep record numbers: whatever changes Velmo.dat while the list is shown renews them.
    connect(&session_, &Session::RoutesChanged, this, [this] {
        // A hidden list can stay outdated, since showEvent reads it again before it is used.
        if (isVisible())
            ReloadRoutes();
    });

    PlaceFromParent({50, 50});
}

void RouteListDialog::SetUpControls()
{
    ui_.routes = Named(new QListWidget(this), "ListBox1");
    ui_.routes->setGeometry(8, 8, 217, 233);
    ui_.routes->setUniformItemSizes(true);
    ui_.routes->setAccessibleName(tr("定期利用区間の一覧"));
    ui_.routes->installEventFilter(this);
    // A little narrower gaps than designed, so that 閉じる(C) is not cut.
    ui_.selectOrAdd = AddButton(this, "Button1", QStringLiteral("&OK"), {8, 256, 50, 25});
    ui_.edit = AddButton(this, "Button3", tr("修正(&E)"), {63, 256, 50, 25});
    ui_.remove = AddButton(this, "Button4", tr("削除(&D)"), {118, 256, 50, 25});
    ui_.close = AddButton(this, "Button2", tr("閉じる(&C)"), {173, 256, 52, 25});
}

bool RouteListDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != ui_.routes || event->type() != QEvent::KeyPress)
        return VelmoDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // The list starts without a selection, so the first Down picks row 0. Returning true keeps the
    // list from handling the same key and moving on from there.
    if (key == Qt::Key_Down && ui_.routes->selectedItems().isEmpty() && ui_.routes->count() > 0) {
        ui_.routes->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
        return true;
    }
    // Enter on a selected row acts like a double click. The key is consumed here because QDialog
    // would otherwise take it as a click on its default button. Without a selection it goes its
    // usual way.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && SelectedRoute() >= 0) {
        SelectOrEditRoute();
        return true;
    }
    return VelmoDialog::eventFilter(watched, event);
}

void RouteListDialog::OpenForSelection()
{
    // With the error_code overload a failed check does not throw; it yields false and ends in the
    // same warning as a missing file.
    std::error_code error;
    if (!std::filesystem::exists(session_.DataDirectory() / storage::RouteFileName, error)) {
        ShowWarning(parentWidget(), tr("定期情報がありません！\n[設定]-[定期情報]で定期情報を入力して下さい。"));
        return;
    }
    OpenInMode(Mode::Selection);
}

void RouteListDialog::OpenForMaintenance()
{
    OpenInMode(Mode::Maintenance);
}

void RouteListDialog::OpenInMode(Mode mode)
{
    // Must be worked out before mode_ is overwritten. A hidden dialog gets its buttons and rows
    // from showEvent, but one already on screen gets no new show event, so a change of mode is
    // applied here.
    const bool switching = isVisible() && mode_ != mode;
    mode_ = mode;
    setWindowTitle(Caption());
    if (switching) {
        // Already shown in the other mode: its buttons would no longer match it.
        ArrangeButtons();
        ReloadRoutes();
    }
    ShowOrRaise();
}

QString RouteListDialog::Caption() const
{
    return mode_ == Mode::Selection ? tr("定期利用区間の選択") : tr("定期情報の設定");
}

void RouteListDialog::showEvent(QShowEvent* event)
{
    VelmoDialog::showEvent(event);
    ArrangeButtons();
    ReloadRoutes();
}

// Gives -1 when no row is selected; callers test for a negative number.
int RouteListDialog::SelectedRoute() const
{
    const auto selected = ui_.routes->selectedItems();
    return selected.isEmpty() ? -1 : selected.first()->data(RecordRole).toInt();
}

void RouteListDialog::ArrangeButtons()
{
    const bool selecting = mode_ == Mode::Selection;
    ui_.edit->setVisible(!selecting);
    ui_.remove->setVisible(!selecting);
    ui_.selectOrAdd->setText(selecting ? tr("選択(&S)") : tr("追加(&A)"));
    // The designed widths and gaps, each button widened to its text and the rest moved along.
    struct Place {
        QPushButton* button;
        int width;
    };
    const std::vector<Place> row =
        selecting ? std::vector<Place>{{ui_.selectOrAdd, 100}, {ui_.close, 100}}
                  : std::vector<Place>{{ui_.selectOrAdd, 50}, {ui_.edit, 50}, {ui_.remove, 50}, {ui_.close, 52}};
    const int gap = Scaled(selecting ? 16 : 5);
    int x = Scaled(8);
    for (const Place& place : row) {
        place.button->setGeometry(
            x, place.button->y(), std::max(Scaled(place.width), WidthForText(*place.button)), place.button->height());
        x += place.button->width() + gap;
    }
    // x has run one gap past the last button, so that gap is taken off and the right margin added.
    // Unscaled, with no button widened, maintenance mode ends at 8+50+5+50+5+50+5+52 = 225, and
    // 225+13 = 238 is exactly the designed width. The dialog only ever grows here, and the list
    // keeps its margins of 8 and 13.
    const int needed = x - gap + Scaled(13);
    if (needed > width()) {
        setFixedWidth(needed);
        ui_.routes->resize(needed - Scaled(21), ui_.routes->height());
    }
}

void RouteListDialog::ReloadRoutes()
{
    ui_.routes->clear();
    listed_.clear();
    // Both lists are emptied beforehand, so a failed read leaves no rows with old record numbers.
    // Rows are numbered in file order from 0, which keeps a row's number equal to its index in
    // listed_.
    RunReportingErrors(this, [&] {
        listed_ = storage::ListRoutes(session_.DataDirectory());
        int record = 0;
        for (const auto& route : listed_) {
            auto* row = new QListWidgetItem(LabelOf(route), ui_.routes);
            row->setData(RecordRole, record++);
        }
    });
    ui_.routes->clearSelection();
}

bool RouteListDialog::StillListed(int route)
{
    const auto& dir = session_.DataDirectory();
    bool same = false;
    const bool read = RunReportingErrors(this, [&] {
        // The bounds are tested before the record is read or indexed. If three routes were listed
        // and record 0 has since gone, route 2 fails 2 < 2, while route 1 now reads the former
        // record 2 and differs from listed_[1].
        same = route < static_cast<int>(listed_.size()) && route < storage::RouteCount(dir) &&
               storage::ReadRoute(dir, route) == listed_[static_cast<std::size_t>(route)];
    });
    // A failed read has already been reported, so only a real difference gets this message. Either
    // way the rows are renewed, and the caller must drop its record number.
    if (read && !same)
        ShowWarning(this, ListOutdated());
    if (!same)
        ReloadRoutes();
    return same;
}

void RouteListDialog::SelectOrAddRoute()
{
    if (mode_ == Mode::Selection) {
        SelectRoute();
        return;
    }
    emit AddRouteRequested();
    reject();
}

std::optional<int> RouteListDialog::SelectedRouteOrWarn(const QString& warning)
{
    const int route = SelectedRoute();
    if (route < 0) {
        ShowWarning(this, warning);
        return std::nullopt;
    }
    return route;
}

void RouteListDialog::SelectRoute()
{
    const auto route = SelectedRouteOrWarn(tr("定期利用区間を選択して下さい！"));
    // Another program may have changed Velmo.dat since the list was read. (An edit is checked
    // where the form stores it.)
    if (!route || !StillListed(*route))
        return;
    // The selection still exists here, because StillListed reloads the rows only when it returns
    // false.
    session_.SetRouteLabel(ui_.routes->selectedItems().first()->text());
    session_.SetCurrentRoute(*route);
    accept();
}

void RouteListDialog::EditRoute()
{
    const auto route = SelectedRouteOrWarn(NothingSelected());
    if (!route)
        return;
    reject();
    emit EditRouteRequested(*route);
}

void RouteListDialog::AskAndDeleteRoute()
{
    const auto route = SelectedRouteOrWarn(NothingSelected());
    if (!route)
        return;
    const QString label = ui_.routes->selectedItems().first()->text();
    // Rows may be reloaded while the question is open, so label and number are taken beforehand,
    // and DeleteRoute checks the number against the file once more after the answer.
    if (AskYesNo(this, tr("「%1」を削除してもよろしいですか？").arg(label)))
        DeleteRoute(*route);
}

void RouteListDialog::DeleteRoute(int route)
{
    if (!StillListed(route))
        return;
    // If deleting fails, the session's current route stays as it was and no signal goes out.
    if (!RunReportingErrors(this, [&] { storage::DeleteRouteAndItsHeldPass(session_.DataDirectory(), route); }))
        return;
    // The records after it move up by one.
    const int current = session_.CurrentRoute();
    // With current route 3, deleting 1 makes it 2 under the same label, deleting 3 leaves no route
    // and no label, and deleting 5 changes nothing. A current route of -1 matches neither branch.
    if (route == current) {
        session_.SetCurrentRoute(-1);
        session_.SetRouteLabel(QString());
    } else if (route < current) {
        session_.SetCurrentRoute(current - 1);
    }
    // Sent after the session's own number is corrected and before the general notice, so a
    // receiver holding a record number can adjust it before routes are read again.
    emit RouteDeleted(route);
    session_.NotifyRoutesChanged();
}

void RouteListDialog::SelectOrEditRoute()
{
    if (mode_ == Mode::Maintenance)
        EditRoute();
    else
        SelectRoute();
}

}  // namespace velmo::ui
