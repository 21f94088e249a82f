#pragma once
// A small window over the route form into which the result of a route search is pasted: it reads
// the text as it changes and shows what it found and what it did not. Only when it is confirmed
// does the form take the values into its fields; nothing is stored until the form's OK.

#include <QDialog>
#include <array>
#include <optional>

#include "storage/route_search_text.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace velmo::ui {

class RouteSearchPasteDialog : public QDialog {
    Q_OBJECT
public:
    explicit RouteSearchPasteDialog(QWidget* parent);

    // Opens the window empty, modal to its parent's window, without waiting for it.
    void Start();

    // What the text gave, the stations as their fields store them; nothing while it gives no value.
    const std::optional<storage::RouteSearchResult>& Found() const { return result_; }

private:
    void SetUpControls();
    void ReadText();
    void ShowFound(storage::RouteSearchResult found);
    void ShowNothingFound(const QString& why);
    QString ErrorText(const storage::RouteSearchTextError& error) const;
    QString LayoutText(storage::RouteSearchLayout layout) const;

    std::optional<storage::RouteSearchResult> result_;
    QPlainTextEdit* text_ = nullptr;
    QLabel* status_ = nullptr;
    std::array<QLabel*, 7> found_{};  // the value of each item read
    QPushButton* fill_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace velmo::ui
