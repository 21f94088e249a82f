#pragma once
// The route information dialog: enters a new route or changes a stored one. Its caption tells
// the two modes apart.

#include <cstdint>
#include <optional>

#include "ui/dialogs/dialog_base.h"

class QLineEdit;
class QPushButton;

namespace velmo::storage {
struct RouteRecord;
}

namespace velmo::ui {

inline const QString AddRouteCaption = QStringLiteral("定期情報－追加");
inline const QString EditRouteCaption = QStringLiteral("定期情報－修正");

class TVelmoInputForm : public VelmoDialog {
    Q_OBJECT
public:
    explicit TVelmoInputForm(TMainform& mainform);

    void OpenForAdd();
    void OpenForEdit(int record);
    int EditedRecord() const { return editedRecord_; }

    // Closing, by OK, by cancel or by the frame, shows the route list again.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool InAddMode() const;
    void FillForAdd();
    void FillFrom(const storage::RouteRecord& route);
    void Button1Click();
    std::optional<storage::RouteRecord> CheckedRoute();
    bool CheckText(QLineEdit* edit, const QString& field);
    std::optional<std::int32_t> CheckedInt(QLineEdit* edit, const QString& message);
    void Warn(QLineEdit* edit, const QString& message);
    void Store(const storage::RouteRecord& route);

    int editedRecord_ = 0;

    QLineEdit* Edit1;   // name
    QLineEdit* Edit2;   // section start
    QLineEdit* Edit3;   // section end
    QLineEdit* Edit4;   // single-ticket fare
    QLineEdit* Edit9;   // coupon book price
    QLineEdit* Edit10;  // rides per coupon book
    QLineEdit* Edit5;   // 1-month pass
    QLineEdit* Edit6;   // 3-month pass
    QLineEdit* Edit7;   // 6-month pass
    QLineEdit* Edit11;  // prepaid card price
    QLineEdit* Edit12;  // prepaid card value
    QLineEdit* Edit8;   // remarks
    QPushButton* Button1;
    QPushButton* Button2;
};

}  // namespace velmo::ui
