#pragma once
// The route list dialog: chooses the route in use (selection mode) or adds, edits and deletes
// routes (maintenance mode). Its caption tells the two modes apart.

#include <optional>

#include "ui/dialogs/dialog_base.h"

class QListWidget;
class QPushButton;

namespace velmo::ui {

inline const QString SelectionCaption = QStringLiteral("定期利用区間の選択");
inline const QString MaintenanceCaption = QStringLiteral("定期情報の設定");

class TVelmoSetForm : public VelmoDialog {
    Q_OBJECT
public:
    explicit TVelmoSetForm(TMainform& mainform);

    // The route button and menu item of the main window: warns when no route is stored.
    void OpenRouteSelection();
    // The menu item "定期情報(&T)...".
    void OpenRouteMaintenance();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OpenInMode(const QString& caption);
    int SelectedRoute() const;
    std::optional<int> SelectedRouteOrWarn(const QString& warning);
    bool InSelectionMode() const;
    void ArrangeButtons();
    void ReloadRoutes();
    void Button1Click();
    void Button3Click();
    void Button4Click();
    void ListBox1DblClick();
    void SelectRoute();
    void DeleteRoute(int route);

    QListWidget* ListBox1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
};

}  // namespace velmo::ui
