// Arrears reminders: the per-run work table of WYZJ rows and what one reminder sheet reads.
#pragma once
#include "platform/Money.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

class Db;

namespace reminders {

// "催缴通知" + yyyyMMddHHmmss + the user's name when it makes a safe table name within 63 bytes
// (else "user"): the first name a reminder work table of that moment tries.
QString ReminderWorkTableName(const QDateTime& at, const QString& userName);

// Makes a new work table, never touching an existing one: the first of the name, then "_2",
// "_3"… that another print (of the same user in the same second) has not taken, as a copy of whole
// WYZJ rows: the households' unpaid rows of the items up to the cut-off month. Returns its name.
QString CreateReminderWorkTable(Db& db, const QDateTime& at, const QString& userName,
                                const std::vector<qint64>& households, const QStringList& items,
                                const QString& cutOffMonth);

// One household of the work table, in sheet order.
struct ReminderHousehold {
    qint64 id = 0;
    QString name;
    QString address;
    QString englishAddress;
};
std::vector<ReminderHousehold> ListReminderHouseholds(Db& db, const QString& table);

// One charge item's arrears on a sheet.
struct ArrearsLine {
    QString name;
    QString englishName;
    QString months;   // "202401[120.00] 202402[120.00]"
    Money total;
};
std::vector<ArrearsLine> LoadArrearsLines(Db& db, const QString& table, qint64 householdId);

// The office's texts of the sheet: 办公地址, 办公地址_ENG, 联系电话1, 单位名称, 开户银行, 银行账号,
// Gyd_name, GYD_Name_eng; empty texts when the office is not found.
struct ReminderOffice {
    QString address, englishAddress, telephone, accountHolder, bank, account, name, englishName;
};
ReminderOffice ReadReminderOffice(Db& db, const QString& officeCode);

// The household's payment page: the portal's address, "/CJTZDPayInfoList.aspx?zhid=" and the id;
// empty when no portal is set.
QString PaymentLink(const QString& portal, qint64 householdId);

// The office's buildings with their addresses, by the length and value of 地址1 to 地址4.
struct ReminderBuilding {
    qint64 id = 0;
    QString address;
};
std::vector<ReminderBuilding> ListReminderBuildings(Db& db, const QString& officeCode);

// The month condition of the arrears: up to a cut-off, or a range of months.
struct ReminderMonths {
    bool range = false;
    QString cutOff;   // Text1
    QString first;    // Text2
    QString last;     // Text3
};
// One household in arrears on the items, with its building and unpaid sum.
struct ArrearsHousehold {
    qint64 buildingId = 0;
    qint64 id = 0;
    QString room;
    QString word;
    QString name;
    Money arrears;
    // "室字(姓名) [欠费金额: arrears]", a blank for an empty name.
    QString nodeText() const;
};
// Every household of the office's buildings in arrears, by building and room. One statement.
std::vector<ArrearsHousehold> ListArrearsHouseholds(Db& db, const QString& officeCode, const QStringList& items,
                                                    const ReminderMonths& months);

// The documents the print-format engine prints for the ticked households: head and list
// conditions with every value bound.
struct ReminderCondition {
    QString text;
    QVariantList values;
};
struct ReminderDocument {
    ReminderCondition head;
    ReminderCondition list;
};
std::vector<ReminderDocument> ReminderPrintConditions(const std::vector<qint64>& households, const QStringList& items,
                                                      const ReminderMonths& months, bool summary);

// A building's current households (新进户) charged by the cut-off month: no 开始收费日期, or one
// whose year and month are not after it; by room.
struct ChargeableHousehold {
    qint64 id = 0;
    QString room;
    QString word;
    QString name;
    // "室字室 (姓名)", a blank for an empty name.
    QString nodeText() const;
};
std::vector<ChargeableHousehold> ListChargeableHouseholds(Db& db, qint64 buildingId, const QString& cutOffMonth);

// The late-fee rates of the items, by item and date.
struct LateFeeRate {
    QString 代号;
    QString 日期;
    QString 计算方法;
    Decimal 费率;
};
std::vector<LateFeeRate> LoadLateFeeRates(Db& db, const QStringList& items);

// The demo installation's portal, so that its reminder sheets carry a symbol.
void AddPaymentPortalDemo(const QString& installationFile);

// A print dialog's range brought into 1..pageCount, swapped when reversed.
std::pair<int, int> ReminderPrintRange(int from, int to, int pageCount);

} // namespace reminders
