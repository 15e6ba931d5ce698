// The charge items (SETUPSFXM): every screen's and module's list of items reads them here.
#pragma once
#include "data/reference/ListSql.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Db;

namespace data::reference {

// One item; null texts read as empty.
struct ChargeItem {
    qint64 id = 0;                           // ID
    QString code;                            // DH
    QString name;                            // XM
    QString category;                        // 收费类别
    QString account;                         // 对应科目
    std::optional<QString> accountName;      // 科目名称 of 对应科目; none when 财务科目 has no such account
    QString taxAccount;                      // 应税科目
    std::optional<QString> taxAccountName;   // 科目名称 of 应税科目; none when 财务科目 has no such account
    QString displayName;                     // 显示名称
    QString endDate;                         // 终止日期

    // The "DH XM" entry of item lists.
    QString entry() const { return code + u' ' + name; }
};

// An item is current while its 终止日期 is Null or empty; any date ends it. Statements that join
// SETUPSFXM and test currency use this condition (qualifier: the table's alias, if any).
inline QString CurrentChargeItemCondition(const QString& qualifier = QString()) { return NotEndedCondition(qualifier); }

struct ChargeItemQuery {
    bool currentOnly = false;
    QStringList categories{};                // 收费类别 among these; empty: every category
    bool withAccountOnly = false;            // only items whose 对应科目 is an account of 财务科目
    ListOrder order = ListOrder::ByCode;
};
std::vector<ChargeItem> ChargeItems(Db& db, const ChargeItemQuery& query = {});

// The categories (收费类别) of the items, each once, ordered by category.
QStringList ChargeItemCategories(Db& db, bool currentOnly);

// The codes (DH) of the items taken as deposits (押金 1), current or not.
QSet<QString> DepositItemCodes(Db& db);

} // namespace data::reference
