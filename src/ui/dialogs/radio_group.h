#pragma once
// A framed group of radio buttons, chosen by index, in columns side by side.

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace velmo::ui {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(QWidget* parent, const char* name, const QString& caption, const QRect& bounds, const QStringList& items,
               int columns);

    // -1 when no item is chosen.
    int ItemIndex() const;
    // -1 clears the choice.
    void SetItemIndex(int index);
    QRadioButton* Item(int index) const;

signals:
    void ItemIndexChanged(int index);

private:
    QButtonGroup* group_;
    QList<QRadioButton*> items_;
};

}  // namespace velmo::ui
