#include "ui/common/date_field.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>

#include "ui/common/message_box.h"

namespace velmo::ui {
namespace {

bool StartsEntry(const QKeyEvent& key)
{
    const QString text = key.text();
    return text.size() == 1 && text.front().isDigit() &&
           !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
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
    if (year < 1 || year > 9999)
        return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

}  // namespace

DateField::DateField(QWidget* parent) : QDateEdit(parent)
{
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    setLocale(japanese);
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));

    entry_ = new QLineEdit(this);
    entry_->setObjectName(QStringLiteral("TypedDate"));
    entry_->setFrame(false);
    entry_->setMaxLength(10);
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

std::optional<QDate> DateField::ParseTyped(const QString& text, QDate today)
{
    static const QRegularExpression digitsOnly(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
    static const QRegularExpression yearMonthDay(QStringLiteral("^(\\d{1,4})[/.-](\\d{1,2})[/.-](\\d{1,2})$"));
    static const QRegularExpression monthDay(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})$"));
    const QString typed = text.trimmed();
    for (const auto* pattern : {&digitsOnly, &yearMonthDay}) {
        const auto match = pattern->match(typed);
        if (match.hasMatch())
            return ValidDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    }
    const auto match = monthDay.match(typed);
    if (match.hasMatch())
        return ValidDate(today.year(), match.captured(1).toInt(), match.captured(2).toInt());
    return std::nullopt;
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
    if (const auto date = ParseTyped(typed, QDate::currentDate())) {
        setDate(*date);
        return;
    }
    // After the focus has settled: a box opened while it moves would take it again.
    QTimer::singleShot(0, this, [this, typed] {
        ShowWarning(window(), QStringLiteral("%1 は日付として正しくありません。").arg(typed));
    });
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

// A calendar that drops down before anyone asked for it is made by QDateEdit itself: its first
// week day is set as its window is polished, before it is seen.
bool DateField::event(QEvent* event)
{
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
