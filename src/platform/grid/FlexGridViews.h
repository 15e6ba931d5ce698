// The views of the flexible grid. FlexGridView shows the scrollable cells and hands mouse and key
// events to the grid; three FlexGridPanes of the same model lie over its viewport and keep the
// fixed rows, the fixed columns and their corner in place.
#pragma once
#include <QTableView>

class FlexGrid;

class FlexGridPane : public QTableView {
public:
    explicit FlexGridPane(QWidget* parent);
    void scrollTo(const QModelIndex&, ScrollHint) override {}
};

class FlexGridView : public QTableView {
public:
    explicit FlexGridView(FlexGrid* owner);
    // The grid scrolls only where the flexible grid would: clicks, keys, the wheel, TopRow.
    void scrollTo(const QModelIndex&, ScrollHint) override {}

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void updateGeometries() override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    FlexGrid* owner_;
};
