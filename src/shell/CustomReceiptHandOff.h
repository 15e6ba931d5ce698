// Printing one receipt in a custom receipt format for a collection screen. The print screen lives
// in the receipts area and installs the function; callers hand over exactly the values of their
// own controls that the print screen reads, and get back the book and number printed.
#pragma once
#include "data/receipts/ReceiptData.h"

#include <QDate>
#include <QString>
#include <functional>
#include <variant>
#include <vector>

// The front desk (mode "前台收款").
struct FrontDeskReceiptValues {
    QString Combo2;            // receipt type: 编号字, a blank, 格式名称
    QString Combo1;            // payment method
    QDate DTPicker1;           // collection date
    bool Check2 = false;       // 预开票据
    bool Check4 = false;       // link the receipt to the payer
    QString Check4Caption;
    QString Text2_0Tag;        // ZH_ID of the household
    QString Text2_1;           // household name
    QString Text2_5;           // car owner name
    QString Text2_5Tag;        // "DJ_ID=…" or "CW_ID=…"
    bool Option3_0 = false;    // 本小区业户
    bool Option3_1 = false;    // 非本小区业户停车收费
    QString Text5_0;           // payer
    QString Text5_2;           // payer's address
    QString Text5_4;           // remark
    Money tax;                 // the receipt's tax
    std::vector<data::receipts::ReceiptLine> lines;   // every line of the receipt draft, in order
};

// The major-owner collection (mode "大业主收款").
struct MajorOwnerReceiptValues {
    QString Combo2;
    QString Combo1;
    QDate DTPicker2;           // invoice date
    QDate DTPicker1;           // collection date
    bool Check2 = false;
    QString Text5_0;
    QString Text5_2;
    QString Text5_4;
    Money tax;                 // the receipt's tax
    std::vector<data::receipts::ReceiptLine> lines;   // every line of the receipt draft, in order
};

// The online-payment invoicing (mode "线上收费").
struct OnlineReceiptValues {
    QString Combo3;
    QDate DTPicker3;           // invoice date
    QString Text2_0;           // the order's payment date as shown
    QString Text2_1;           // the order's payment method
    QString Picture2Tag;       // ZH_ID
    QString Text5_0;
    QString Text5_2;
    QString Text5_4;
    Money tax;                 // the receipt's tax
    std::vector<data::receipts::ReceiptLine> lines;   // every line of the receipt draft, in order
};

// The internal-receipt exchange (mode "内换票处理").
struct InternalExchangeReceiptValues {
    QString Combo2;            // the format name itself
    QString Text7_0;           // payer
    std::vector<data::receipts::ReceiptLine> lines;   // the new invoice's lines
};

// The receipt exchange (mode "调换票处理"): one new receipt.
struct ReceiptExchangeValues {
    QString formatName;
    QString Text3_6;           // payer
    std::vector<data::receipts::ReceiptLine> lines;
};

// The renovation registration (mode "装修登记").
struct RenovationReceiptValues {
    QString formatName;
    std::vector<data::receipts::ReceiptLine> lines;
    QString payer;             // the contractor
};

// The mode is the kind of values handed over.
using CustomReceiptValues = std::variant<FrontDeskReceiptValues, MajorOwnerReceiptValues, OnlineReceiptValues,
                                         InternalExchangeReceiptValues, ReceiptExchangeValues, RenovationReceiptValues>;

struct CustomReceiptRequest {
    // Receipt type of book-managed receipts: type code, a blank, type name; empty for a
    // self-numbered format.
    QString receiptType;
    CustomReceiptValues values;
};

// The book (or the format's 编号字) and the receipt number; an empty number means nothing was
// printed and nothing is to be posted.
struct CustomReceiptOutcome {
    QString book;
    QString number;
    bool printed() const { return !number.isEmpty(); }
};

// Shows the print screen modally; empty until the receipts area installs it.
extern std::function<CustomReceiptOutcome(const CustomReceiptRequest&)> ShowCustomReceiptPrint;
