#pragma once
// A string grid with per-cell text, alignment and font colour, on QTableWidget. Row 0 is a fixed
// header row (not selectable, in the button colour); there are no headers of Qt's own and no
// scroll bars. The current cell is painted white, so its font colour stays readable.

#include <QColor>
#include <QTableWidget>
#include <optional>

class QMenu;

namespace velmo::ui {

// A rectangle of cells, inclusive; -1 everywhere when nothing is selected.
struct GridRect {
    int left = -1;
    int top = -1;
    int right = -1;
    int bottom = -1;
};

class TStrColGrid : public QTableWidget {
    Q_OBJECT
public:
    TStrColGrid(int columns, int rows, QWidget* parent = nullptr);

    QString Cell(int column, int row) const;
    void SetCell(int column, int row, const QString& text);
    void SetAlignment(int column, int row, Qt::Alignment alignment);
    // Returns: the cell's own font colour, or the grid's font colour when it has none.
    QColor CellColor(int column, int row) const;
    std::optional<QColor> OwnCellColor(int column, int row) const;
    void SetCellColor(int column, int row, const QColor& color);
    void SetFontSize(int points);

    GridRect Selection() const;
    void SetSelection(const GridRect& rect);

    // Shown on a right click; the selection stays where it was.
    void SetPopupMenu(QMenu* menu);

signals:
    void Click();
    void DblClick();
    void MouseMove();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    QTableWidgetItem& Item(int column, int row) const;

    QMenu* popupMenu_ = nullptr;
};

}  // namespace velmo::ui
