// The online invoicing screen ("线上收费开票处理"): the open payment orders of an estate, the
// orders ticked for invoicing with their buyers' details, and the receipt panel.
#pragma once
#include "collection/online/OnlineInvoiceDraft.h"
#include "collection/online/OnlineReceiptLines.h"
#include "collection/online/OrderPosting.h"
#include "collection/online/OrderReceiptSaves.h"
#include "collection/posting/ReceiptPrinters.h"
#include "receipts/einvoice/EInvoiceReply.h"
#include "receipts/einvoice/EInvoiceService.h"
#include "platform/DragPanel.h"
#include "platform/ListControls.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include "platform/StatusBar.h"
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class Decimal;
class FlexGrid;

class frm线上收费开票处理 : public QWidget {
public:
    explicit frm线上收费开票处理(QWidget* parent = nullptr);

    QWidget* Picture5;                    // top bar
    ComboBox* Combo1;                     // estates, "code name"
    QWidget* Picture1;                    // left bar
    QWidget* Picture2;                    // upper pane
    FlexGrid* MSFlexGrid1;                // open orders
    QWidget* Picture7;                    // lower pane
    FlexGrid* MSFlexGrid4;                // ticked orders with their buyers
    std::array<QRadioButton*, 4> Option3{};   // invoicing mode
    QLineEdit* Text4;                     // ticked orders
    QLineEdit* Text3;                     // cell editor of MSFlexGrid4
    QWidget* Picture3;                    // bottom bar
    QPushButton* Command3;                // 开票处理
    QPushButton* Command1;                // 退出
    DragPanel* Picture9;                  // 线上交易明细
    FlexGrid* MSFlexGrid5;                // receivables of one order
    FlexGrid* MSFlexGrid3;                // work grid, never shown
    QLabel* Picture10;                    // progress note

    // Receipt panel.
    DragPanel* Picture6;                  // 票据详细信息
    std::array<QRadioButton*, 2> Option2{};   // 电子发票 / 纸质发票
    QCheckBox* Check6;                    // 无需打印票据
    ComboBox* Combo3;                     // receipt types
    ComboBox* Combo5;                     // receipt books
    ComboBox* Combo8;                     // receipt numbers
    ComboBox* Combo6;                     // issuer
    ComboBox* Combo7;                     // payee
    QDateEdit* DTPicker3;
    std::array<QLineEdit*, 5> Text5{};    // payer, tax number, address, bank account, remark
    std::array<QLineEdit*, 6> Text1{};    // totals 1 gross, 2 net, 3 tax; 4 mobile phone, 5 e-mail
    std::array<QLineEdit*, 2> Text2{};    // collection date, collection method
    FlexGrid* MSFlexGrid2;                // receipt lines
    QLabel* Label3;                       // status
    QPushButton* Command16;               // 票据打印
    QPushButton* Command4;                // 取消开票
    StatusBar* StatusBar1;

    QString EstateDeptCode;
    QString EInvoiceServiceUrl;
    online::ItemTaxLookup ItemTaxSettings;   // with the values of the last item found
    Decimal CurrentTaxRate;                  // fraction of the item being put on a line
    int CurrentOrderRow = 0;                 // row of MSFlexGrid4 being invoiced
    // What is being invoiced; MSFlexGrid1, MSFlexGrid4, MSFlexGrid3, MSFlexGrid2 and the panel show it.
    online::OnlineInvoiceDraft Draft;
    QStringList IssuedReceiptKey;            // book, number of the receipt just saved
    QString ChosenReceiptNo;                 // the number of a no-print receipt
    bool LastInvoiceOk = false;              // the last order reaching its issue was issued and saved
    bool EInvoiceFateOpen = false;           // the last e-invoice's fate is open: its message said so

    void Form_Load();
    void Form_Activate();
    void Combo1_Click();
    void 管理处列表();
    void 开票人员列表();
    void 票据明细网格设置();
    void Check6_Click();
    void Option2_Click(int index);
    void Image1_Click(int index);
    void Command4_Click();
    void Command1_Click();

    void 订单网格设置();
    void 开票订单网格设置();
    void 订单列表(const QString& estate);
    void 订单明细(const QString& order);
    void 订单应收明细(const QString& order, qint64 household = 0);
    void MSFlexGrid1_Click();
    void 添加开票订单(const online::OnlineOrder& order);
    void 移除开票订单(const QString& order);
    void MSFlexGrid4_Click();
    void Text3_KeyPress(int keyAscii);

    void 开票项目刷新();
    Decimal 查找项目税率(const QString& itemCode);
    bool 添加票据明细行(int row, int& line);
    void 票据明细摘要(int line);

    void 票据类型及格式列表();
    void 领用票据簿列表();
    void 票据编号列表();
    void Combo3_Click();
    void Combo5_Click();

    // The order in hand's receivables as the posting's already-paid part; nullopt after its message.
    std::optional<data::receivables::AlreadyPaidReceivables> 应收收款语句();

    // The invoicing run over the ticked orders of MSFlexGrid4, one after the other, in the chosen
    // mode.
    void Command3_Click();
    // The no-print run's order at CurrentOrderRow on the open receipt panel, waiting for Command16.
    void 不打印票据逐单开票();
    // The custom run's one order on the open receipt panel, waiting for "打印自定义票据".
    void 自定义票据开票();
    // The receipt panel's button: records the order's chosen number without printing and goes on
    // with the next order; prints the order's paper invoice (the paper run presses it); prints its
    // custom receipt and posts it.
    void Command16_Click();
    // The order in hand to the VAT invoice screen and, when it answers, saved with its receivables;
    // false when nothing was issued or it was not saved.
    bool 纸质发票打印();
    // The posting of the receipt the custom receipt screen stored, with the order's receivables.
    bool 自定义票据收款(const data::receivables::AlreadyPaidReceivables& paid);
    // The custom receipt screen's values of the order in hand.
    OnlineReceiptValues 自定义票据数据() const;
    void SetReceiptPrinters(std::unique_ptr<ReceiptPrinters> printers) { printers_ = std::move(printers); }
    // The pause after each issued electronic invoice; tests replace it.
    static void SetInvoicePause(std::function<void()> pause);
    // The order at CurrentOrderRow into the work grid and the receipt panel with its lines.
    void 票据面板填写();
    // Its receivables as the posting takes them, after the order was read again: nullopt, after
    // the message naming them, when a row was invoiced, changed or added meanwhile.
    std::optional<data::receivables::AlreadyPaidReceivables> 可开票应收();

    // The service's address from the installation's settings; a row without a value counts as none.
    void 电子发票接口设置();
    // Issues the order's electronic invoice from the panel and saves it with `paid`; false, after
    // its message, when it was not issued or not saved. The order and its rows are claimed
    // first: a claim of an earlier request refuses it (OfferClaimedEInvoice) and a reply lost
    // keeps the claim; either sets EInvoiceFateOpen.
    bool 电子发票处理(const data::receivables::AlreadyPaidReceivables& paid);
    // The orders whose e-invoice is still open or issued and not stored, named on opening.
    void 报告未了结电子发票();
    void SetEInvoiceService(std::unique_ptr<einvoice::EInvoiceService> service) { eInvoiceService_ = std::move(service); }

    // The receipt panel's values for the receipt of the order in hand.
    online::OrderReceiptValues 票据信息() const;
    // Each saves the order's receipt with its receivables `paid` in one posting; false, after
    // the messages, when it did not land.
    // `claimId`: the e-invoice claim whose recorded answer it is, marked applied with the posting.
    bool 电子发票票据保存(const einvoice::EInvoiceAccepted& invoice, const data::receivables::AlreadyPaidReceivables& paid,
                          qint64 claimId = 0);
    bool 纸质发票票据保存(qint64 receiptId, const data::receivables::AlreadyPaidReceivables& paid, qint64 exportClaimId = 0);
    bool 不打印票据保存(const data::receivables::AlreadyPaidReceivables& paid);
    // Names the rows of the work grid that were invoiced, changed or left the order meanwhile; a
    // notice (the receipt printed for them voided) closes the message.
    void 报告已变应收(const std::vector<qint64>& ids, const QString& notice = QString());

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString estateCode() const;
    // The ticked grid, the work grid, the line grid and the totals shown from the draft.
    void showTicked();
    void showOrder();
    void clearTicked();
    void editCell(int row, int col);
    bool 电子发票单张开票();
    bool 纸质发票单张开票();
    // The order at CurrentOrderRow filled into the receipt panel, shown in front for the user.
    void 票据面板显示();
    void 开票重置();
    // The posting, or nullopt after a database failure was shown; a receipt printed before it is
    // voided when it fails (PostCollectionInHandler).
    std::optional<PostingOutcome> post(const CollectionPosting& posting);
    bool activated_ = false;
    bool printCancelled_ = false;   // the last print screen closed without an answer
    std::unique_ptr<ReceiptPrinters> printers_ = MakeScreenReceiptPrinters();
    std::unique_ptr<einvoice::EInvoiceService> eInvoiceService_ = std::make_unique<einvoice::HttpEInvoiceService>();
};
