#pragma once
// Up and down arrows attached to an edit field: they step the whole number in it by one within
// [min, max], without wrapping round. The arrow keys in the field do the same.

#include <QWidget>

class QLineEdit;

namespace velmo::ui {

class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(QWidget* parent, const char* name, const QRect& bounds, QLineEdit* associate, int min, int max);

    void Step(int by);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* associate_;
    int min_;
    int max_;
    int position_;  // the last number stepped to, used while the field holds no number
};

}  // namespace velmo::ui
