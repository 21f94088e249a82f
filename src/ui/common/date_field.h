#pragma once
// The date field of every window: yyyy/MM/dd with a drop-down calendar that starts on Sunday, in
// the Japanese locale, within the years 1900-2199. Typing any text (an era's name key by key too),
// committing it from an input method, or pasting it starts a free entry that takes dates as people
// write them: "20270104", "2027/1/4", "２０２７／１／４", "2027年1月4日", "令和9年1月4日", "R9.1.4",
// "8.3.14" (a short year is a 令和 year), and "1/4" or "1月4日" without a year. Enter, Tab or
// leaving the field takes it, Escape drops it.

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

    // The dates that any field can hold.
    static inline const QDate FirstDate{1900, 1, 1};
    static inline const QDate LastDate{2199, 12, 31};

    // What a typed date is read against.
    struct Typing {
        QDate reference;  // places a date without a year, by `rule`
        Yearless rule = Yearless::Nearest;
        QDate today;  // a year of one or two digits is the 令和 year within 20 years of it
        // The field's range: a date without a year that falls into it in one year only takes that year.
        QDate earliest = FirstDate;
        QDate latest = LastDate;
    };
    struct Typed {
        std::optional<QDate> date;
        bool yearUnclear = false;  // no date, for a short year far from today or one outside 1900-2199
    };
    // Returns: the date written in `text`, or why there is none.
    // Era years: 令和 (R) n is 2018 + n, 平成 (H) n is 1988 + n; 元 is 1.
    static Typed ParseTyped(const QString& text, const Typing& typing);

    // The day a short year is read against. Tests set their own.
    void SetToday(QDate today) { today_ = today; }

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
    void WarnLater(const QString& text);
    void FinishTyping(bool take);
    void LeaveByTab(bool forward);

    QLineEdit* entry_ = nullptr;        // lies over the field's own text while the user types
    bool forwarding_ = false;           // a key is on its way to the entry
    const DateField* first_ = nullptr;  // of the range that this field ends
    QDate today_;                       // null: the clock's
};

// A date field at its designed bounds, with its designed name.
DateField* AddDateField(QWidget* parent, const char* name, const QRect& bounds);

}  // namespace velmo::ui
