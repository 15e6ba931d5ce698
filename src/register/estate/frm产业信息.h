// The estate dashboard: every house number of one office as a block of room cells coloured by
// occupancy, a statistics panel, a room card with five tabs, and the actions that open the
// register and household editors for the marked room. It reads the database only.
#pragma once
#include "platform/ListControls.h"
#include "register/estate/EstateGrid.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QWidget>
#include <array>

class FlexGrid;
class StatusBar;
struct HouseholdDialogRequest;

class frm产业信息 : public QWidget {
public:
    explicit frm产业信息(QWidget* parent = nullptr);

    ComboBox* Combo1;                        // "code name" of the offices
    std::array<QLabel*, 5> Picture2{};       // the legend's swatches
    std::array<QLabel*, 5> Label2{};         // and their state names
    FlexGrid* MSFlexGrid1;                   // the room grid
    QFrame* Picture3;                        // the marker over the clicked room
    QLabel* Label3;

    // The room card.
    QFrame* Picture4;
    QTabBar* TabStrip1;
    std::array<QWidget*, 5> Picture6{};      // one pane per tab
    std::array<QLabel*, 8> Label4{};         // 0 area, 1 nature, 2 name, 3 phones, 4 arrears, 5 title, 6 graded, 7 actual
    QLabel* Label1_28;                       // 【标准不相符】
    std::array<QLineEdit*, 7> Text2{};       // the household pane's boxes
    FlexGrid* Grid2;                         // members
    FlexGrid* MSFlexGrid4;                   // repairs
    FlexGrid* MSFlexGrid5;                   // charges
    QLabel* Label1_16;                       // 欠费合计
    FlexGrid* MSFlexGrid6;                   // complaints
    QLabel* Label1_19;
    QLabel* Label1_20;
    QLabel* Label1_21;
    QPushButton* Command7;                   // 关闭窗口
    QPushButton* Command5;                   // 查看业户详细信息, never shown
    QPushButton* Command6;                   // 查看业户缴费信息, never shown

    // The statistics panel.
    QWidget* Picture5;
    FlexGrid* MSFlexGrid2;
    FlexGrid* MSFlexGrid3;
    FlexGrid* MSFlexGrid7;
    QToolButton* Image1;                     // opens the "更多统计" list
    FlexGrid* MSFlexGrid8;
    QFrame* Picture8;                        // the list's highlight bar
    QLabel* Label6;

    QWidget* Picture1;                       // the bottom bar
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command9;
    QPushButton* Command8;
    StatusBar* StatusBar1;

    // What the grid's cells stand for, and the chosen office's edit right.
    EstateCells cells;
    bool OfficeEditable = false;
    int ClickedRow = 0;
    int ClickedCol = 0;
    // The marked room: its id, its house number's address and its current household (0: none).
    qint64 markedRoomId = 0;
    QString markedAddress;
    qint64 markedHouseholdId = 0;
    int markedPicture8Row = -1;

    void Form_Load();
    void Form_Resize();
    void Combo1_Click();
    void MSFlexGrid1_Click();
    void MSFlexGrid8_MouseMove(int yTwips);
    void Image1_Click();
    void Picture8_Click();
    void Picture3_Click();
    void TabStrip1_Click(int tab);

    // The statistics panel and the room card's panes.
    void 统计信息();
    void 业户信息();
    void 报修信息();
    void 投诉信息();
    void 收费统计();

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command9_Click();

    QString officeCode() const;
    // The grid's column count for its present width.
    int columnsForWidth() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildCard();
    void buildStatistics();
    void placeMarker();
    void setBarButtons(bool roomMarked);
    size_t markedIndex() const;
    // The household dialog on the marked room: its current household, or a move-in.
    HouseholdDialogRequest householdRequest(bool viewOnly) const;
    // Colours the marked cell by the room's state as stored now; a room that is gone leaves it.
    void recolourMarkedCell(bool writeText);
    void showMoreStatistics(bool visible);
    void moveHighlight(int row);

    std::array<bool, 5> paneLoaded_{};
};
