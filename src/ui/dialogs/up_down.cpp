/*
 * Steps the number in a line edit from two auto-repeating arrow buttons or from the Up and Down
 * keys, which an event filter catches in the field. Both ways end in Step, which starts from the
 * field's text and writes the result back.
 */
#include "ui/dialogs/up_down.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

#include "ui/common/int_edit.h"

namespace velmo::ui {

UpDown::UpDown(QWidget* parent, const char* name, const QRect& bounds, QLineEdit* associate, int min, int max)
    : QWidget(parent), associate_(associate), min_(min), max_(max), position_(min)
{
    setObjectName(QString::fromLatin1(name));
    setGeometry(bounds);
    const int half = bounds.height() / 2;
    auto addArrow = [this](Qt::ArrowType arrow, const QRect& area, int by) {
        auto* button = new QToolButton(this);
        button->setArrowType(arrow);
        button->setAccessibleName(by > 0 ? tr("1増やす") : tr("1減らす"));
        button->setGeometry(area);
        // Clicking an arrow leaves the focus in the field.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        connect(button, &QToolButton::clicked, this, [this, by] { Step(by); });
    };
    addArrow(Qt::UpArrow, QRect(0, 0, bounds.width(), half), 1);
    // The lower arrow takes the odd pixel: a height of 21 gives 10 and 11.
    addArrow(Qt::DownArrow, QRect(0, half, bounds.width(), bounds.height() - half), -1);
    associate_->installEventFilter(this);
}

void UpDown::Step(int by)
{
    const auto typed = TextToInt(associate_->text());
    const qint64 from = typed ? *typed : position_;
    // Added in 64 bits, so a huge typed number cannot overflow. With a range of 1 to 12, Up on 40
    // gives 12.
    position_ = static_cast<int>(std::clamp<qint64>(from + by, min_, max_));
    associate_->setText(QString::number(position_));
}

bool UpDown::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == associate_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace velmo::ui
