/*
 * Lays radio buttons out on a grid and keeps the choice in a QButtonGroup whose ids are the item
 * indexes. User clicks and SetItemIndex reach listeners through the group's toggle signal; only
 * clearing the choice is announced by hand.
 */
#include "ui/dialogs/radio_group.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace velmo::ui {
namespace {

// Room that the frame and its caption take inside the group.
constexpr int FrameLeft = 8;
constexpr int CaptionHeight = 16;
constexpr int FrameBottom = 4;

}  // namespace

RadioGroup::RadioGroup(QWidget* parent, const char* name, const QString& caption, const QRect& bounds,
                       const QStringList& items, int columns)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this))
{
    setObjectName(QString::fromLatin1(name));
    setGeometry(bounds);
    // Rounds up: 5 items in 2 columns give 3 rows, filled downwards, so item 3 tops the second
    // column. Both counts must be at least 1, as they divide.
    const int rows = (items.size() + columns - 1) / columns;
    const int columnWidth = (bounds.width() - 2 * FrameLeft) / columns;
    const int rowHeight = (bounds.height() - CaptionHeight - FrameBottom) / rows;
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        button->setGeometry(
            FrameLeft + (i / rows) * columnWidth, CaptionHeight + (i % rows) * rowHeight, columnWidth, rowHeight);
        group_->addButton(button, i);
        items_.append(button);
    }
    // A change of choice toggles two buttons; passing on only the checked one gives one signal.
    connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            emit ItemIndexChanged(id);
    });
}

int RadioGroup::ItemIndex() const
{
    return group_->checkedId();
}

void RadioGroup::SetItemIndex(int index)
{
    if (index >= 0 && index < items_.size()) {
        items_[index]->setChecked(true);
        return;
    }
    // An exclusive group refuses to uncheck its chosen button, so exclusivity is lifted meanwhile.
    if (QAbstractButton* checked = group_->checkedButton()) {
        group_->setExclusive(false);
        checked->setChecked(false);
        group_->setExclusive(true);
        emit ItemIndexChanged(-1);
    }
}

QRadioButton* RadioGroup::Item(int index) const
{
    return items_.value(index);
}

}  // namespace velmo::ui
