#pragma once
// The progress window of a long range store. It appears once the store has run for about half a
// second, and offers 中止, which stops the store after a whole batch. Until the store ends the rest
// of the program takes no input, and the window cannot be put away without stopping.

#include <QDialog>
#include <QElapsedTimer>
#include <cstdint>

class QLabel;
class QProgressBar;
class QPushButton;

namespace velmo::ui {

class RangeProgress : public QDialog {
    Q_OBJECT
public:
    explicit RangeProgress(QWidget* parent);

    // The store's progress report. Keeps the program painting meanwhile. Returns: whether the
    // store goes on (false once 中止 was asked for).
    bool Report(std::int64_t done, std::int64_t total);
    bool StopRequested() const { return stopRequested_; }

    // Escape and the frame's close button ask to stop, as 中止 does; they do not hide the window.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void RequestStop();

    static constexpr int Steps = 1000;
    static constexpr int ShowAfterMs = 500;

    QElapsedTimer clock_;
    bool stopRequested_ = false;
    QLabel* text_ = nullptr;
    QProgressBar* bar_ = nullptr;
    QPushButton* stop_ = nullptr;
};

}  // namespace velmo::ui
