// One kind's page of an allocation screen: its detail grid, information box, input panel (centred
// over the grid while it shows) and building pick list (opened under the building box), and the
// tree of a year's twelve months. Built the same for every allocation kind.
#pragma once
#include "platform/KeyedTree.h"
#include "platform/ListControls.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>

class FlexGrid;

struct AllocationPageShape {
    QString basisCaption;      // "分摊面积" or "分摊户数"
    bool segments = false;     // the grid has "段" and "分摊系数"
    bool water = false;        // captions of water: "水量", "水价", "水费"
    // The estate page: a category box in place of the buildings, the grid's "性质" and its code,
    // the captions "耗量" and "单价".
    bool estate = false;
};

// Where a page's grid keeps each value; -1 for a column the page does not have.
struct AllocationColumns {
    int room = 1, nature = -1, name = 2, area = 3, segment = -1, coefficient = -1, quantity = 4, price = 5,
        amount = 6, item = 7, account = 8, billed = 9, natureCode = -1, roomId = 10, householdId = 11,
        receivableId = 12, id = 13;
};

struct AllocationPage {
    QFrame* panel = nullptr;
    FlexGrid* grid = nullptr;
    QWidget* info = nullptr;
    QFrame* input = nullptr;
    // The building box, its pick list and buttons; none on the estate page.
    QLineEdit* buildings = nullptr;            // read-only; its ids are buildingIds
    QPushButton* arrow = nullptr;
    ListBox* pick = nullptr;
    QPushButton* choose = nullptr;             // 选定
    ComboBox* category = nullptr;              // the estate page's 能耗类别
    QLineEdit* month = nullptr;
    QLineEdit* consumption = nullptr;
    QLineEdit* price = nullptr;
    std::array<QRadioButton*, 3> precision{};  // 元, 角, 分
    QPushButton* ok = nullptr;                 // 确定
    QPushButton* cancel = nullptr;             // 取消
    // Value labels of the information box and the value above the grid: buildings, or the estate's category.
    QLabel* buildingValue = nullptr;
    QLabel* consumptionValue = nullptr;
    QLabel* priceValue = nullptr;
    QLabel* consumptionSum = nullptr;
    QLabel* amountSum = nullptr;
    QLabel* basisValue = nullptr;
    QLabel* costValue = nullptr;
    QLabel* monthValue = nullptr;
    QString buildingIds;                       // the building box's tag
    bool segments = false;
    bool estate = false;
    AllocationColumns cols;

    // The chosen precision's caption, "" when none is chosen.
    QString precisionCaption() const;
    // The grid's columns.
    int col(const char* heading) const;
    void clearGrid();
    // Widens the shown columns to their texts.
    void fitColumns();
    // The six number values to "0".
    void resetNumbers();
    // Opens or closes the pick list under the building box.
    void toggleBuildingList();
    // "选定": the selected entries in list order; false when none is selected.
    bool takeChosenBuildings();
};

// Builds the page inside `parent`.
AllocationPage BuildAllocationPage(QWidget* parent, const AllocationPageShape& shape);

// The twelve month roots of a year: key "N" + year + month "00", text year + month, picture 1.
void BuildMonthTree(KeyedTree& tree, const QString& year);
// The tree's three pictures: closed folder, open folder, record sheet.
void SetAllocationTreeImages(KeyedTree& tree);
