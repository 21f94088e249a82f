#pragma once
// The date field of every window: yyyy/MM/dd with a drop-down calendar that starts on Sunday, in
// the Japanese locale. Typing a digit starts a free entry that takes "20270104", "2027/1/4" and
// "1/4" (this year); Enter, Tab or leaving the field takes it, Escape drops it.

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

    // Returns: the date written in `text`, or nothing when it names no date of the years 1-9999.
    // A month and day alone fall in the year of `today`.
    static std::optional<QDate> ParseTyped(const QString& text, QDate today);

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

    QLineEdit* entry_ = nullptr;  // lies over the field's own text while the user types
    bool forwarding_ = false;     // a key is on its way to the entry
};

// A date field at its designed bounds, with its designed name.
DateField* AddDateField(QWidget* parent, const char* name, const QRect& bounds);

}  // namespace velmo::ui
