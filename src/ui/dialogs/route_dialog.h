#pragma once
// The route information dialog: enters a new route or changes a stored one.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "storage/ride_point_presets.h"
#include "storage/routes.h"
#include "ui/dialogs/velmo_dialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace velmo::ui {

class DateField;
class RouteSearchPasteDialog;

class RouteDialog : public VelmoDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Edit };

    RouteDialog(Session& session, QWidget* parent);

    // Reads the presets of 「鉄道会社のルール」 from `file`; a file that cannot be read leaves
    // the choice with one item that says why.
    void LoadPresets(const std::filesystem::path& file);

    void OpenForAdd();
    void OpenForEdit(int record);
    Mode CurrentMode() const { return mode_; }
    // The record number of the route being changed; -1 once that route is deleted.
    int EditedRecord() const { return editedRecord_; }

    // Velmo.dat lost record `record`: the route being changed keeps its place among the others.
    void FollowDeletedRoute(int record);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetUpControls();
    void AddIcCardGroup();
    void AddOffPeakGroup();
    void AddIcRuleGroup();
    void AddRevisionGroup();
    void EnableRevisionFields();
    void FillRevision(const storage::RouteRecord& route);
    void AddSearchPasteButton();
    void OpenSearchPaste();
    void FillFromSearch();
    void ApplyChosenPreset(int index);
    void EnableRuleFields();
    void FillRule(const storage::RouteRecord& route);
    void SetMode(Mode mode);
    void ShowPlaced();
    void FillForAdd();
    void FillFrom(const storage::RouteRecord& route);
    void StoreEntry();
    std::optional<storage::RouteRecord> CheckedRoute();
    bool CheckText(QLineEdit* edit, const QString& field);
    bool CheckIcCard(storage::RouteRecord& route);
    bool CheckOffPeak(storage::RouteRecord& route);
    bool CheckIcRule(storage::RouteRecord& route);
    bool CheckRevision(storage::RouteRecord& route);
    void Warn(QLineEdit* edit, const QString& message);
    void Store(const storage::RouteRecord& route);
    bool EditedRouteStillStored() const;

    Mode mode_ = Mode::Add;
    int editedRecord_ = -1;
    storage::RouteRecord editedRoute_;  // as it was read when the form opened
    std::vector<storage::RidePointPreset> presets_;
    RouteSearchPasteDialog* searchPaste_ = nullptr;  // made at its first opening

    struct Controls {
        QLineEdit* name = nullptr;
        QLineEdit* sectionStart = nullptr;
        QLineEdit* sectionEnd = nullptr;
        QLineEdit* fare = nullptr;  // one ride
        QLineEdit* couponPrice = nullptr;
        QLineEdit* couponRides = nullptr;
        QGroupBox* passes = nullptr;
        QLineEdit* pass1 = nullptr;  // 1-month pass
        QLineEdit* pass3 = nullptr;
        QLineEdit* pass6 = nullptr;
        QGroupBox* prepaid = nullptr;
        QLineEdit* prepaidPrice = nullptr;
        QLineEdit* prepaidValue = nullptr;
        QGroupBox* icCard = nullptr;
        QLineEdit* icFare = nullptr;
        QLineEdit* icRebateFrom = nullptr;  // rides a month
        QLineEdit* icRebatePercent = nullptr;
        QLineEdit* icPoints = nullptr;  // in 0.1%
        QGroupBox* offPeak = nullptr;
        std::array<QLineEdit*, 3> offPeakPrice{};  // 1, 3 and 6 months
        QGroupBox* icRule = nullptr;
        QComboBox* preset = nullptr;
        QLabel* presetRule = nullptr;    // the chosen preset's rule in one sentence
        QLabel* presetSource = nullptr;  // and where it comes from
        QComboBox* ruleShape = nullptr;  // by IcRuleShape
        std::array<QLineEdit*, storage::IcBandCount> bandFrom{};
        std::array<QLineEdit*, storage::IcBandCount> bandRate{};  // in 0.1%
        QLineEdit* fixedPoints = nullptr;                         // yen a ride
        QGroupBox* revision = nullptr;
        QCheckBox* hasRevision = nullptr;
        DateField* revisionDay = nullptr;  // the first day of the new fares
        QLineEdit* revisedFare = nullptr;
        QLineEdit* revisedIcFare = nullptr;
        std::array<QLineEdit*, 3> revisedPass{};     // 1, 3 and 6 months
        std::array<QLineEdit*, 3> revisedOffPeak{};  // 1, 3 and 6 months
        QLineEdit* remarks = nullptr;
        QPushButton* ok = nullptr;
        QPushButton* cancel = nullptr;
        QPushButton* pasteSearch = nullptr;  // 検索結果の貼り付け
    } ui_;
};

}  // namespace velmo::ui
