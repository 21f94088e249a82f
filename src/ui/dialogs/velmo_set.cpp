/*
 * Lists the stored routes and, depending on the window title, lets the user pick the route in use
 * or add, edit and delete routes. OpenInMode sets the title, and showEvent then arranges the
 * buttons and loads the list to match. A row number serves as the record number for editing and
 * deleting and as the main form's current route, so the rows must stay in the order of ListRoutes.
 * Adding and editing pass control to velmoInputForm, which opens this dialog again when it closes.
 */
#include "ui/dialogs/velmo_set.h"

#include <QListWidget>
#include <QPushButton>
#include <filesystem>

#include "storage/routes.h"
#include "ui/common/error_report.h"
#include "ui/common/message_box.h"
#include "ui/dialogs/velmo_input.h"
#include "ui/main/mainform.h"

namespace velmo::ui {
namespace {

const QString NothingSelected = QStringLiteral("項目を選択して下さい！");

QString LabelOf(const storage::RouteRecord& route)
{
    return QString::fromStdString(storage::RouteLabel(route.name, route.sectionStart, route.sectionEnd));
}

}  // namespace

TVelmoSetForm::TVelmoSetForm(TMainform& mainform)
    : VelmoDialog(mainform, MaintenanceCaption, QSize(238, 288))
{
    setObjectName(QStringLiteral("VelmoSetForm"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(8, 8, 217, 233);
    ListBox1->setUniformItemSizes(true);
    Button1 = AddButton(this, "Button1", QStringLiteral("&OK"), {8, 256, 49, 25});
    Button3 = AddButton(this, "Button3", QStringLiteral("修正"), {64, 256, 49, 25});
    Button4 = AddButton(this, "Button4", QStringLiteral("削除"), {120, 256, 49, 25});
    Button2 = AddButton(this, "Button2", QStringLiteral("閉じる"), {176, 256, 49, 25});
    SetTabOrder({ListBox1, Button1, Button2, Button3, Button4});

    connect(Button1, &QPushButton::clicked, this, &TVelmoSetForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button3, &QPushButton::clicked, this, &TVelmoSetForm::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TVelmoSetForm::Button4Click);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TVelmoSetForm::ListBox1DblClick);

    // The position is set once here, not at each show as in TVelmoInputForm.
    PlaceFromMainform({50, 50});
}

void TVelmoSetForm::OpenRouteSelection()
{
    // Only the existence of the file is tested, not its contents. The warning belongs to the main
    // form, as this dialog need not be on screen yet.
    if (!std::filesystem::exists(Mainform().DataDirectory() / storage::RouteFileName)) {
        ShowWarning(&Mainform(), QStringLiteral("定期情報がありません！\n[設定]-[定期情報]で定期情報を入力して下さい。"));
        return;
    }
    OpenInMode(SelectionCaption);
}

void TVelmoSetForm::OpenRouteMaintenance()
{
    OpenInMode(MaintenanceCaption);
}

void TVelmoSetForm::OpenInMode(const QString& caption)
{
    // Must be worked out before the title changes, as the old title is the only trace of the
    // previous mode. A hidden dialog needs no extra work, because showEvent does it.
    const bool switching = isVisible() && windowTitle() != caption;
    setWindowTitle(caption);
    if (switching) {
        // Already shown in the other mode: its buttons would no longer match the caption.
        ArrangeButtons();
        ReloadRoutes();
    }
    Open();
}

void TVelmoSetForm::showEvent(QShowEvent* event)
{
    VelmoDialog::showEvent(event);
    ArrangeButtons();
    ReloadRoutes();
}

// Gives the row of the selected item, or -1 if there is none. It asks for the selection and not
// the current row, because Qt can keep a current row after clearSelection.
int TVelmoSetForm::SelectedRoute() const
{
    const auto selected = ListBox1->selectedItems();
    return selected.isEmpty() ? -1 : ListBox1->row(selected.first());
}

bool TVelmoSetForm::InSelectionMode() const
{
    return windowTitle() == SelectionCaption;
}

void TVelmoSetForm::ArrangeButtons()
{
    const bool selecting = InSelectionMode();
    Button3->setVisible(!selecting);
    Button4->setVisible(!selecting);
    Button1->setText(selecting ? QStringLiteral("選択") : QStringLiteral("追加"));
    // Button1 is sized before Button2 copies its width. When selecting, the two are 100 wide at x
    // 8 and 124, filling the row of the hidden buttons; otherwise both return to Button3's width,
    // with Button2 at 176.
    Button1->resize(selecting ? 100 : Button3->width(), Button1->height());
    Button2->move(selecting ? 124 : 176, Button2->y());
    Button2->resize(Button1->width(), Button2->height());
}

void TVelmoSetForm::ReloadRoutes()
{
    // Cleared before reading, so a reload does not double the rows and a failed read leaves the
    // list empty instead of out of date.
    ListBox1->clear();
    RunReportingErrors(this, [&] {
        for (const auto& route : storage::ListRoutes(Mainform().DataDirectory()))
            ListBox1->addItem(LabelOf(route));
    });
    ListBox1->clearSelection();
}

void TVelmoSetForm::Button1Click()
{
    if (InSelectionMode()) {
        SelectRoute();
        return;
    }
    // The input dialog is opened before this one closes; its done brings the list back afterwards.
    Mainform().AllDialogs().velmoInputForm->OpenForAdd();
    reject();
}

// Turns the -1 of SelectedRoute into a warning and an empty result, so callers need only return.
std::optional<int> TVelmoSetForm::SelectedRouteOrWarn(const QString& warning)
{
    const int route = SelectedRoute();
    if (route < 0) {
        ShowWarning(this, warning);
        return std::nullopt;
    }
    return route;
}

void TVelmoSetForm::SelectRoute()
{
    const auto chosen = SelectedRouteOrWarn(QStringLiteral("定期利用区間を選択して下さい！"));
    if (!chosen)
        return;
    const int route = *chosen;
    // The row's text already is the route's label, so it goes to the main window without reading
    // the file again. Text and number must be set together to describe the same route.
    Mainform().SetRouteText(ListBox1->item(route)->text());
    Mainform().SetCurrentRoute(route);
    accept();
}

void TVelmoSetForm::Button3Click()
{
    const auto route = SelectedRouteOrWarn(NothingSelected);
    if (!route)
        return;
    // The row was read before closing, so the edit does not depend on the selection lasting; the
    // next show reloads the list and clears it.
    reject();
    Mainform().AllDialogs().velmoInputForm->OpenForEdit(*route);
}

void TVelmoSetForm::Button4Click()
{
    const auto route = SelectedRouteOrWarn(NothingSelected);
    if (!route)
        return;
    const QString question =
        QStringLiteral("「") + ListBox1->item(*route)->text() + QStringLiteral("」を削除してもよろしいですか？");
    if (AskYesNo(this, question))
        DeleteRoute(*route);
}

// Removes the record first and touches the list and the current route only if that worked, so the
// rows keep matching the file.
void TVelmoSetForm::DeleteRoute(int route)
{
    const bool deleted = RunReportingErrors(this, [&] { storage::DeleteRoute(Mainform().DataDirectory(), route); });
    if (!deleted)
        return;
    // takeItem gives up ownership of the item, so it has to be deleted here.
    delete ListBox1->takeItem(route);
    ListBox1->clearSelection();
    const int current = Mainform().CurrentRoute();
    // Later routes move up by one. With route 3 in use, deleting 1 makes it 2, deleting 3 leaves
    // none (-1 and an empty text), and deleting 5 changes nothing.
    if (route == current) {
        Mainform().SetCurrentRoute(-1);
        Mainform().SetRouteText(QString());
    } else if (route < current) {
        Mainform().SetCurrentRoute(current - 1);
    }
}

// A double click does what the main button for a chosen row does in each mode: edit in
// maintenance, choose in selection.
void TVelmoSetForm::ListBox1DblClick()
{
    if (windowTitle() == MaintenanceCaption)
        Button3Click();
    else
        SelectRoute();
}

}  // namespace velmo::ui
