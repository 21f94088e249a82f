#pragma once
// The route list dialog: chooses the route in use (selection) or adds, edits and deletes routes
// (maintenance).

#include <optional>
#include <vector>

#include "storage/routes.h"

#include "ui/dialogs/velmo_dialog.h"

class QListWidget;
class QPushButton;

namespace velmo::ui {

class RouteListDialog : public VelmoDialog {
    Q_OBJECT
public:
    enum class Mode { Selection, Maintenance };

    RouteListDialog(Session& session, QWidget* parent);

    // The route button and menu item of the main window: warns when no route is stored.
    void OpenForSelection();
    // The menu item "定期情報(&T)...".
    void OpenForMaintenance();
    Mode CurrentMode() const { return mode_; }

signals:
    void AddRouteRequested();
    void EditRouteRequested(int record);
    // Velmo.dat lost record `record`; the records after it moved up by one.
    void RouteDeleted(int record);

protected:
    void showEvent(QShowEvent* event) override;
    // Down into a list with nothing chosen chooses the first route; Enter on a route takes it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetUpControls();
    void OpenInMode(Mode mode);
    QString Caption() const;
    int SelectedRoute() const;
    std::optional<int> SelectedRouteOrWarn(const QString& warning);
    void ArrangeButtons();
    void ReloadRoutes();
    // Whether record `route` still holds the route that the list shows; if not, says so and
    // renews the list.
    bool StillListed(int route);
    void SelectOrAddRoute();
    void EditRoute();
    void AskAndDeleteRoute();
    void SelectOrEditRoute();
    void SelectRoute();
    void DeleteRoute(int route);

    Mode mode_ = Mode::Maintenance;
    std::vector<storage::RouteRecord> listed_;  // the routes as the rows show them

    struct Controls {
        QListWidget* routes = nullptr;
        QPushButton* selectOrAdd = nullptr;
        QPushButton* close = nullptr;
        QPushButton* edit = nullptr;
        QPushButton* remove = nullptr;
    } ui_;
};

}  // namespace velmo::ui
