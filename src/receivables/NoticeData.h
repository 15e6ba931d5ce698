// Payment notices HBDD: the open receivables of one household over a month or a run of months,
// gathered under one number that their rows carry in WYZJ.HBDJHM. Stored through the owners of
// HBDD and WYZJ in data/receivables.
#pragma once
#include "platform/Money.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class Db;

// What notices are made for: the chosen items (SETUPSFXM.DH, in list order) and households.
struct NoticeSelection {
    QStringList items;
    std::vector<qint64> households;    // 业主表.ZH_ID
    bool differenceOnly = false;       // only rows whose ZJ_BZ is '差额'
};

// The items as stored on a notice (LXTJ): the codes joined by ",".
QString NoticeItemText(const QStringList& items);

// One notice still to be stored: a household's open total over a month span.
struct NoticeDraft {
    qint64 householdId = 0;
    QString firstMonth;                // ZJ_CNY
    QString lastMonth;                 // ZJ_CNY1; empty on a notice of one month
    Money total;
    QString address;                   // DZ
    QString room;                      // S_sh
    QString propertyNumber;            // S_CYBH
    QString name;                      // ZH_Name
    QString nature;                    // FWXZ_DH
};

// The month groups of merged notices: from `first`, `monthsPerNotice` months each, the last group
// ending at `last`. monthsPerNotice must be at least 1.
std::vector<std::pair<QString, QString>> NoticeMonthGroups(const QString& first, const QString& last,
                                                           int monthsPerNotice);

// The current households' open totals other than 0 over the months from first to last: one draft
// per household and month (perMonth), or one per household for the whole span.
std::vector<NoticeDraft> NoticeDrafts(Db& db, const NoticeSelection& selection, const QString& first,
                                      const QString& last, bool perMonth);

// Stores drafts in one transaction: each notice, then its household's rows of its span that are
// still unpaid and on no notice, with the total of the rows actually stamped. Of a draft whose rows
// sum to 0 nothing is kept and its place in the result is nullopt; otherwise it holds the HB_ID.
std::vector<std::optional<qint64>> StoreNotices(Db& db, const NoticeSelection& selection,
                                                const std::vector<NoticeDraft>& drafts);
// One draft alone.
std::optional<qint64> StoreNotice(Db& db, const NoticeSelection& selection, const NoticeDraft& draft);

// One notice per household and month over the range, stored in batches of notices, each batch one
// transaction; `made` gets the running count after each notice. Returns the number made.
int MakeMonthlyNotices(Db& db, const NoticeSelection& selection, const QString& first, const QString& last,
                       const std::function<void(int made)>& made = {});
// One notice per household and month group; `made` gets the running count after each household
// total, stored or not.
int MakeMergedNotices(Db& db, const NoticeSelection& selection, const QString& first, const QString& last,
                      int monthsPerNotice, const std::function<void(int made)>& made = {});
