#pragma once
// The date field of every window: yyyy/MM/dd with a drop-down calendar that starts on Sunday, in
// the Japanese locale. Typing a digit (or an era letter) starts a free
// entry that takes dates as people write them: "20270104", "2027/1/4", "２０２７／１／４",
// "2027年1月4日", "令和9年1月4日", "R9.1.4", and "1/4" or "1月4日" without a year; text that an
// input method commits starts it as a typed digit does. Enter, Tab or leaving the field takes it,
// Escape drops it.

#include <QDate>
#include <QDateEdit>
#include <optional>

class QCalendarWidget;
class QLineEdit;

namespace velmo::ui {

class DateField : public QDateEdit {
    Q_OBJECT
public:
    explicit DateField(QWidget* parent = nullptr);

    // How a date typed without a year finds its year, from a date of reference.
    enum class Yearless {
        Nearest,   // the nearest such day, at most six months either way
        OnOrAfter  // the first such day on or after it
    };

    // Returns: the date written in `text`, or nothing when it names no date of the years 1-9999.
    // Era years: 令和 (R) n is 2018 + n, 平成 (H) n is 1988 + n; 元 is 1.
    static std::optional<QDate> ParseTyped(const QString& text, QDate reference, Yearless rule = Yearless::Nearest);

    // A date typed here without a year falls on or after the date of `first`: this is the second
    // field of a range.
    void FollowAfter(const DateField* first);

    // Whether a free entry is under way.
    bool IsTyping() const;

    // The drop-down calendar, made on the first call (or when it first drops down), which keeps
    // it out of the program's start. Hides QDateEdit's: what it returns starts on Sunday.
    QCalendarWidget* calendarWidget();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void StartTyping(const QString& first);
    void FinishTyping(bool take);
    void LeaveByTab(bool forward);

    QLineEdit* entry_ = nullptr;        // lies over the field's own text while the user types
    bool forwarding_ = false;           // a key is on its way to the entry
    const DateField* first_ = nullptr;  // of the range that this field ends
};

// A date field at its designed bounds, with its designed name.
DateField* AddDateField(QWidget* parent, const char* name, const QRect& bounds);

}  // namespace velmo::ui
