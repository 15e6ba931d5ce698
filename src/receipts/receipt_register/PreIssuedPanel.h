// The pre-issued receipts of the receipt query screen: the panel Picture2 listing the
// department's receipts issued before payment (shown by the screen's Command9), and the
// confirmation of such a receipt's payment (the screen's Command2).
#pragma once
#include "receipts/receipt_register/PreIssuedList.h"
#include "receipts/receipt_register/RegisterPanelHost.h"

#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <optional>

class FlexGrid;

// What the screen shows when its Command2 is clicked.
struct PreIssuedChoice {
    QString bookNo;                   // the chosen book's 入库单编号; empty: none chosen
    QString receiptNumber;            // the chosen receipt's 票据编号; empty: none chosen
    QDate paidOn;                     // DTPicker1
    std::optional<QString> method;    // Combo2's text; nullopt when nothing is chosen
    std::optional<QString> cashier;   // Combo3's text; nullopt when nothing is chosen
};

class PreIssuedPanel : public QFrame {
public:
    // A hidden panel over `screen`.
    PreIssuedPanel(QWidget* screen, RegisterPanelHost host);

    QLabel* Label6;           // 预开票据清单
    FlexGrid* MSFlexGrid2;
    QPushButton* Command6;    // 去收款
    QPushButton* Command11;   // 输出EXCEL
    QPushButton* Command10;   // 关闭

    // The screen's Command9: lists the receipts and lays the panel over the screen.
    void Command9_Click();
    void MSFlexGrid2_Click();
    void Command6_Click();
    void Command11_Click();
    void Command10_Click();
    // The screen's Command2: records the payment of the chosen pre-issued receipt.
    void Command2_Click(const PreIssuedChoice& choice);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    RegisterPanelHost host_;
    std::vector<receipt_register::PreIssuedRow> rows_;   // the grid's rows from 1 on
};
