#include "ui/common/date_field.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

#include "ui/common/dates.h"
#include "ui/common/int_edit.h"
#include "ui/common/language.h"
#include "ui/common/message_box.h"

namespace velmo::ui {
namespace {

// Any text starts an entry: an input method without conversion sends 「令和」 key by key.
bool StartsEntry(const QKeyEvent& key)
{
    const QString text = key.text();
    if (text.isEmpty() || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

// Whether `key` may set off a shortcut of the window, such as Alt+O for OK.
bool MayBeShortcut(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Shift:
        return false;
    default:
        return (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    }
}

std::optional<QDate> ValidDate(int year, int month, int day)
{
    const QDate date(year, month, day);
    if (!date.isValid() || date < DateField::FirstDate || date > DateField::LastDate)
        return std::nullopt;
    return date;
}

// Returns: the one `month`/`day` inside the field's range, when there is exactly one.
std::optional<QDate> OnlyDateInRange(int month, int day, const DateField::Typing& typing)
{
    std::optional<QDate> only;
    for (int year = typing.earliest.year(); year <= typing.latest.year(); ++year) {
        const auto date = ValidDate(year, month, day);
        if (!date || *date < typing.earliest || *date > typing.latest)
            continue;
        if (only)
            return std::nullopt;
        only = date;
    }
    return only;
}

// Returns: `month`/`day` in the year that the field's range or the rule gives it.
std::optional<QDate> YearlessDate(int month, int day, const DateField::Typing& typing)
{
    if (const auto only = OnlyDateInRange(month, day, typing))
        return only;
    const QDate reference = typing.reference;
    const int year = reference.year();
    if (typing.rule == DateField::Yearless::OnOrAfter) {
        // 29 February may be eight years on, across a century that is no leap year.
        for (int next = year; next <= year + 8; ++next)
            if (const auto date = ValidDate(next, month, day); date && *date >= reference)
                return date;
        return std::nullopt;
    }
    std::optional<QDate> nearest;
    for (int near = year - 1; near <= year + 1; ++near) {
        const auto date = ValidDate(near, month, day);
        if (!date || *date < reference.addMonths(-6) || *date > reference.addMonths(6))
            continue;
        // Of two as near, the later: people type the days ahead of them.
        if (!nearest || std::abs(reference.daysTo(*date)) <= std::abs(reference.daysTo(*nearest)))
            nearest = date;
    }
    return nearest;
}

// Returns: the date of a year written in digits: one or two digits are a 令和 year, taken only
// when the date lies within 20 years of today.
DateField::Typed DateOfWrittenYear(const QString& yearDigits, int month, int day, QDate today)
{
    const bool reiwa = yearDigits.size() <= 2;
    const int year = (reiwa ? 2018 : 0) + yearDigits.toInt();
    if (!QDate(year, month, day).isValid())
        return {};
    const auto date = ValidDate(year, month, day);
    const bool placed =
        date && (!reiwa || (year > 2018 && *date >= today.addYears(-20) && *date <= today.addYears(20)));
    if (!placed)
        return {std::nullopt, true};
    return {date};
}

// Returns: the year of an era's year `number` ("元" is 1), or nothing.
std::optional<int> EraYear(const QString& era, const QString& number)
{
    const int n = number == QStringLiteral("元") ? 1 : number.toInt();
    if (n < 1)
        return std::nullopt;
    const bool reiwa = era == QStringLiteral("令和") || era.compare(QStringLiteral("R"), Qt::CaseInsensitive) == 0;
    return (reiwa ? 2018 : 1988) + n;
}

}  // namespace

DateField::DateField(QWidget* parent) : QDateEdit(parent)
{
    setLocale(InterfaceLanguage() == Language::Japanese ? QLocale(QLocale::Japanese, QLocale::Japan)
                                                        : QLocale(QLocale::English, QLocale::UnitedStates));
    setCalendarPopup(true);
    setDisplayFormat(DateFormat());
    setDateRange(FirstDate, LastDate);

    entry_ = new QLineEdit(this);
    entry_->setObjectName(QStringLiteral("TypedDate"));
    entry_->setFrame(false);
    entry_->setMaxLength(16);
    entry_->hide();
    entry_->installEventFilter(this);
}

DateField* AddDateField(QWidget* parent, const char* name, const QRect& bounds)
{
    auto* field = new DateField(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(bounds);
    return field;
}

DateField::Typed DateField::ParseTyped(const QString& text, const Typing& typing)
{
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    static const QRegularExpression era(
        QStringLiteral("^(令和|平成|[RrHh])(元|[0-9]{1,2})[年/.-]([0-9]{1,2})[月/.-]([0-9]{1,2})日?$"));
    static const QRegularExpression digitsOnly(QStringLiteral("^([0-9]{4})([0-9]{2})([0-9]{2})$"));
    static const QRegularExpression yearMonthDay(
        QStringLiteral("^([0-9]{1,4})[年/.-]([0-9]{1,2})[月/.-]([0-9]{1,2})日?$"));
    static const QRegularExpression monthDay(QStringLiteral("^([0-9]{1,2})[月/.-]([0-9]{1,2})日?$"));
    const QString typed = Narrowed(text).remove(blanks);
    if (const auto match = era.match(typed); match.hasMatch()) {
        const auto year = EraYear(match.captured(1), match.captured(2));
        return {year ? ValidDate(*year, match.captured(3).toInt(), match.captured(4).toInt()) : std::nullopt};
    }
    for (const auto* pattern : {&digitsOnly, &yearMonthDay}) {
        const auto match = pattern->match(typed);
        if (match.hasMatch())
            return DateOfWrittenYear(
                match.captured(1), match.captured(2).toInt(), match.captured(3).toInt(), typing.today);
    }
    if (const auto match = monthDay.match(typed); match.hasMatch())
        return {YearlessDate(match.captured(1).toInt(), match.captured(2).toInt(), typing)};
    return {};
}

void DateField::FollowAfter(const DateField* first)
{
    first_ = first;
}

bool DateField::IsTyping() const
{
    return entry_->isVisible();
}

void DateField::keyPressEvent(QKeyEvent* event)
{
    // While the user types, the keys go to the entry. A key that it ignores comes back here and
    // goes on to the window: it is sent to the entry once, as the entry would ignore it again
    // without end.
    if (IsTyping()) {
        if (forwarding_) {
            event->ignore();
            return;
        }
        forwarding_ = true;
        QCoreApplication::sendEvent(entry_, event);
        forwarding_ = false;
        event->accept();  // the send has taken it or passed it on
        return;
    }
    if (!isReadOnly() && StartsEntry(*event)) {
        StartTyping(event->text());
        return;
    }
    if (!isReadOnly() && event->matches(QKeySequence::Paste)) {
        StartTyping(QGuiApplication::clipboard()->text().simplified());
        return;
    }
    QDateEdit::keyPressEvent(event);
}

void DateField::StartTyping(const QString& first)
{
    entry_->setGeometry(lineEdit()->geometry());
    entry_->setText(first);
    entry_->show();
    entry_->setFocus(Qt::OtherFocusReason);
}

// A date that the entry cannot name keeps the date the field had, and says so.
void DateField::FinishTyping(bool take)
{
    if (!IsTyping())
        return;
    const QString typed = entry_->text();
    entry_->hide();
    if (!take || typed.trimmed().isEmpty())
        return;
    // The date held before typing, or the first date of the range, places a date without a year.
    Typing typing{first_ ? first_->date() : date(),
                  first_ ? Yearless::OnOrAfter : Yearless::Nearest,
                  today_.isValid() ? today_ : QDate::currentDate(),
                  minimumDate(),
                  maximumDate()};
    const Typed parsed = ParseTyped(typed, typing);
    if (parsed.date) {
        setDate(*parsed.date);
        return;
    }
    WarnLater(parsed.yearUnclear ? tr("年は2026のように4桁か、令和8年のように元号を付けて入力して下さい")
                                 : tr("%1 は日付として正しくありません。").arg(typed));
}

// After the focus has settled: a box opened while it moves would take it again.
void DateField::WarnLater(const QString& text)
{
    QTimer::singleShot(0, this, [this, text] { ShowWarning(window(), text); });
}

// The entry has a place of its own in the window's focus chain, which the window's tab order
// does not move: Tab from it goes on from this field's place, past the field's own parts.
void DateField::LeaveByTab(bool forward)
{
    QWidget* next = this;
    do {
        next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
    } while (next != this && (isAncestorOf(next) || !(next->focusPolicy() & Qt::TabFocus) || !next->isEnabled() ||
                              !next->isVisibleTo(window())));
    if (next == this)
        setFocus(Qt::OtherFocusReason);
    else
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

bool DateField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == entry_) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Escape) {
                FinishTyping(false);
                setFocus(Qt::OtherFocusReason);
                return true;
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                FinishTyping(true);
                setFocus(Qt::OtherFocusReason);
                return true;
            }
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
                FinishTyping(true);
                LeaveByTab(key == Qt::Key_Tab && !(static_cast<QKeyEvent*>(event)->modifiers() & Qt::ShiftModifier));
                return true;
            }
        } else if (event->type() == QEvent::ShortcutOverride) {
            // A shortcut acts on the date as typed: it is taken before the shortcut goes off.
            auto* key = static_cast<QKeyEvent*>(event);
            if (MayBeShortcut(*key)) {
                entry_->event(key);
                if (!key->isAccepted()) {
                    FinishTyping(true);
                    setFocus(Qt::ShortcutFocusReason);
                }
            }
        } else if (event->type() == QEvent::FocusOut) {
            FinishTyping(true);
        }
    }
    return QDateEdit::eventFilter(watched, event);
}

QCalendarWidget* DateField::calendarWidget()
{
    QCalendarWidget* calendar = QDateEdit::calendarWidget();
    calendar->setFirstDayOfWeek(Qt::Sunday);
    return calendar;
}

bool DateField::event(QEvent* event)
{
    // With the input method on, digits arrive as the text it commits, not as keys.
    if (event->type() == QEvent::InputMethod && !isReadOnly() && !IsTyping()) {
        const QString committed = static_cast<QInputMethodEvent*>(event)->commitString();
        if (!committed.isEmpty()) {
            StartTyping(committed);
            event->accept();
            return true;
        }
    }
    // A calendar that drops down before anyone asked for it is made by QDateEdit itself: its
    // first week day is set as its window is polished, before it is seen.
    if (event->type() == QEvent::ChildPolished) {
        if (auto* calendar = static_cast<QChildEvent*>(event)->child()->findChild<QCalendarWidget*>())
            calendar->setFirstDayOfWeek(Qt::Sunday);
    }
    return QDateEdit::event(event);
}

void DateField::resizeEvent(QResizeEvent* event)
{
    QDateEdit::resizeEvent(event);
    entry_->setGeometry(lineEdit()->geometry());
}

}  // namespace velmo::ui
