// 税控盘收费项目设置: each estate's invoicing item per charge item (code and name in the
// tax-control system, rate in percent, taxable account). This module is the table's one writer.
#pragma once
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Db;

namespace vat_files {

struct EstateEntry {
    QString code;   // GYD_DH
    QString name;   // GYD_Name
    QString listText() const { return code + QStringLiteral(" ") + name; }
};

// Every estate for a user with the right "项目管理", else the estates of the user's posts'
// departments; ordered by code.
std::vector<EstateEntry> LoadEstatesForUser(Db& db, const QString& userId, bool allEstates);

struct ChargeItem {
    QString dh;
    QString xm;
    QString displayName;
    QString defaultAccount;   // "code name" of SETUPSFXM.应税科目 when it names an account
};
// The current charge items (终止日期 empty) ordered by DH.
std::vector<ChargeItem> LoadCurrentChargeItems(Db& db);

struct ItemSetting {
    qint64 id = 0;
    QString dh;
    QString account;   // "code name" when 应税科目 names an account, else empty
    QString skdh;
    QString skxm;
    QString rate;      // percent as typed, without trailing zeros
};
std::vector<ItemSetting> LoadItemSettings(Db& db, const QString& estate);

struct ItemSettingWrite {
    std::optional<qint64> id;
    QString dh;
    QString accountCode;   // empty stands for NULL
    QString skdh;
    QString skxm;
    QString rate;
};
// Saves the rows of one estate in one transaction. A row whose ID is gone, or an item that
// another workstation gave a row meanwhile, is written to the estate's one row for the item.
void SaveItemSettings(Db& db, const QString& estate, const std::vector<ItemSettingWrite>& rows);
// Replaces all rows of each target that gets at least one row; every target in one transaction.
void ApplyItemSettings(Db& db, const QStringList& targets, const std::vector<ItemSettingWrite>& rows);

struct Account {
    QString code;
    QString name;
    QString parentCode;
    QString text() const { return code + QStringLiteral(" ") + name; }
};
// The chart of accounts, ordered by the code's length, then the code.
std::vector<Account> LoadAccounts(Db& db);

// A rate cell's text is a number: digits with at most one "." and at least one digit.
bool IsRateText(const QString& text);

} // namespace vat_files
