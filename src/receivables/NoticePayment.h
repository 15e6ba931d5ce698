// Paying the rows of one notice (or a household's rows of a month on no notice) by date: the rows
// and the methods come from data/reference; data::receivables::PayReceivableOnDate posts each row.
#pragma once
#include "platform/Money.h"

#include <QString>
#include <vector>

class Db;

struct PaymentRow {
    qint64 id = 0;                     // ZJ_ID
    QString number;                    // ZJ_HM
    QString month;                     // ZJ_CNY
    QString itemName;                  // SETUPSFXM.XM, "项目不明" when the item is unknown
    Money amount;                      // ZJ_JE
    QString paidAt;                    // ZJ_SKRQ; empty while unpaid
};

// The household's rows of the notice, paid or not; with an empty notice number its rows of the
// month on no notice. By month and item.
std::vector<PaymentRow> NoticePaymentRows(Db& db, const QString& noticeNumber, const QString& month,
                                          qint64 householdId);

