// A payer's receivables as the front desk's collection history lists them: every row that is
// neither settled nor adjusted, paid or not, of past and future months.
#pragma once
#include <QString>
#include <vector>

class Db;

// The WYZJ column that names the payer: a household, a rented space or an owned space.
enum class PayerColumn { ZH_ID, DJ_ID, CW_ID };

struct HistoryPayer {
    PayerColumn column = PayerColumn::ZH_ID;
    qint64 id = 0;
};

struct HistoryReceivable {
    QString paidMark;        // "已收" when ZJ_SKRQ is set, else empty
    QString itemName;        // SETUPSFXM.XM
    QString month;           // ZJ_CNY
    QString amountText;      // ZJ_JE in plain form
    QString paidDate;        // ZJ_SKRQ as stored
    QString method;          // 收款方式
    QString collector;       // 收款人
    QString receiptNumber;   // 发票号码
    QString receiptBook;     // 票据入库单编号
    QString remark;          // households only: the rented space, else the owned space
};

// By month then item, or by item then month; one statement.
std::vector<HistoryReceivable> ReceivableHistoryOf(Db& db, const HistoryPayer& payer, bool byMonth);
