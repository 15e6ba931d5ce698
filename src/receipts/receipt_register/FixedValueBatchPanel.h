// The fixed-value batch panel Picture3 of the receipt query screen (shown by its Command17): pick
// fixed-value books of the department, tick their issued receipts and reopen or void them all.
#pragma once
#include "data/receipts/FixedValueBatch.h"
#include "platform/ListControls.h"
#include "receipts/receipt_register/RegisterPanelHost.h"

#include <QCheckBox>
#include <QHash>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

class FlexGrid;

class FixedValueBatchPanel : public QFrame {
public:
    // A hidden panel over `screen`.
    FixedValueBatchPanel(QWidget* screen, RegisterPanelHost host);

    QLabel* Label8;                    // 定额票批量处理
    std::array<QLabel*, 19> Label4{};  // 0 the red note, 1, 2, 3, 16, 17 and 18 the captions
    ComboBox* Combo6;                  // fixed-value types: "code name", face value as item data
    QLineEdit* Text5;                  // start number
    QLineEdit* Text4;                  // end number
    QPushButton* Command16;            // 查询
    QCheckBox* Check2;                 // 全选 (books)
    ListBox* List2;                    // books, each with a tick box
    QCheckBox* Check3;                 // 全选 (receipts)
    FlexGrid* MSFlexGrid3;
    QPushButton* Command13;            // 批量重开
    QPushButton* Command14;            // 批量作废
    QPushButton* Command15;            // 返回
    QLabel* Image1;                    // the unticked picture, not shown
    QLabel* Image2;                    // the ticked picture, not shown

    // Fills Combo6 with the fixed-value types the department may use (the screen's opening).
    void FillCombo6();
    // The screen's Command17: lays the panel over the screen.
    void Command17_Click();
    void Combo6_Click();
    void 定额入库单列表(const QString& typeCode);
    void Command16_Click();
    void List2_Click();
    void Check2_Click();
    void Check3_Click();
    void MSFlexGrid3_Click();
    void MSFlexGrid3_MouseDown(Qt::KeyboardModifiers shift);
    void Command13_Click();
    void Command14_Click();
    void Command15_Click();

    bool isBookTicked(int index) const;
    void setBookTicked(int index, bool ticked);
    bool isRowTicked(int row) const;
    void setRowTicked(int row, bool ticked);

private:
    enum class BatchAction { Reopen, Void };
    void runBatch(BatchAction action);
    void addBooks(const QStringList& books);

    RegisterPanelHost host_;
    QHash<qint64, data::receipts::FixedValueReceipt> listed_;   // by 票据.ID, each grid row's row data
    QPixmap unticked_;
    QPixmap ticked_;
    bool dropNextClick_ = false;   // a refused Ctrl press ends with its click
};
