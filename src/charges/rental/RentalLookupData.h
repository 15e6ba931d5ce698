// The per-office look-up lists of the configuration editor: equipment categories and forms
// (公租房配套设备类别及形式) and owner and maintenance units (公租房配套设备产权及维修单位设置); the
// one writer of both tables. Rows are ended (终止 1), never deleted; lists show rows still in use.
#pragma once
#include <QString>
#include <vector>

class Db;

namespace rental {

// 类别 of a category row: 1 a category, 0 a form.
enum class LookupKind { Form = 0, Category = 1 };

struct RentalCategory {
    qint64 id = 0;
    QString content;   // 内容, as typed (may be empty)
};
// The office's rows of the kind with 终止 0, by ID.
std::vector<RentalCategory> CategoriesOf(Db& db, const QString& officeCode, LookupKind kind);
qint64 AddCategory(Db& db, const QString& officeCode, LookupKind kind, const QString& content);
bool SaveCategory(Db& db, qint64 id, const QString& content);
bool EndCategory(Db& db, qint64 id);

// 产权 of a unit row: 1 an owner, 0 a maintenance unit.
enum class UnitKind { Maintainer = 0, Owner = 1 };

struct RentalUnit {
    qint64 id = 0;
    QString name;       // 名称
    QString phone;      // 联系电话; empty for NULL
    QString contact;    // 联系人; empty for NULL
    // Read with the row, never written.
    QString contract;   // 合同编号
    QString bank;       // 银行
    QString account;    // 账号
};
// The office's units of the kind with 终止 0, by ID.
std::vector<RentalUnit> UnitsOf(Db& db, const QString& officeCode, UnitKind kind);
// Adds or saves name, phone and contact (empty as NULL); 合同编号, 银行, 账号 are not written.
qint64 AddUnit(Db& db, const QString& officeCode, UnitKind kind, const RentalUnit& unit);
bool SaveUnit(Db& db, qint64 id, const RentalUnit& unit);
bool EndUnit(Db& db, qint64 id);

} // namespace rental
