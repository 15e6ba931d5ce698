// Reads of the online invoicing and query screens: the open payment orders of an estate, the
// receivables of one order, a household's mobile phone and the online payments of some days.
#pragma once
#include "platform/Money.h"
#include "platform/db/Row.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Db;

namespace online {

// One open payment order of a household: its rows not yet invoiced.
struct OnlineOrder {
    QString address;       // building address, room, 字 or "室"
    QString name;          // 姓名
    Money amount;          // sum of ZJ_JE
    QString orderNumber;   // 交易订单号
    qint64 householdId = 0;
};
// The estate's open orders, by building address, then order number.
std::vector<OnlineOrder> OnlineOrders(Db& db, const QString& estate);

// One receivable of an order, with its charge item from the catalogue.
struct OrderReceivable {
    qint64 id = 0;            // ZJ_ID
    qint64 householdId = 0;   // ZH_ID
    QString address;
    QString name;             // 姓名
    QString paidOn;           // ZJ_SKRQ as "yyyy-MM-dd"
    QString month;            // ZJ_CNY as stored
    Money amount;             // ZJ_JE
    QString itemCode;         // ZJ_LX
    QString itemName;         // SETUPSFXM.XM
    QString account;          // SETUPSFXM.对应科目
    QString method;           // 收款方式, empty when Null
    QString orderNumber;      // 交易订单号
};
// The order's uninvoiced rows of the household (any household when 0) in the estate whose item is
// in the catalogue, by paid date, then month.
std::vector<OrderReceivable> OrderReceivables(Db& db, const QString& estate, const QString& order,
                                              qint64 household = 0);

// The household's 移动电话: nullopt without the household, empty when Null.
std::optional<QString> HouseholdMobile(Db& db, qint64 household);

// One receivable paid online, as the query lists it.
struct OnlinePaymentRow {
    QString estate;          // 楼表.管理处
    QString address;
    QString name;            // 姓名
    QString paidAt;          // ZJ_SKRQ as stored
    QString itemName;        // SETUPSFXM.XM
    QString month;           // ZJ_CNY
    Money amount;            // ZJ_JE
    QString orderNumber;     // 交易订单号
};
enum class PaymentSort { PaidAtAscending, PaidAtDescending, ByItem, ByAddress };
// The rows with an order number and a catalogued item of the estates, paid on the days first to
// last (both "yyyy-MM-dd", last included: a half-open range on the ZJ_SKRQ text).
std::vector<OnlinePaymentRow> OnlinePayments(Db& db, const QStringList& estates, const QString& first,
                                             const QString& last, PaymentSort sort);

// The household address text of a row holding 地址1 … 字4, 室 and 字.
QString RoomAddress(const Row& row);

} // namespace online
