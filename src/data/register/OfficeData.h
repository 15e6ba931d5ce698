// The management offices (设置管理处), written by the office screen and by the invoice import
// files' numbering: every write of the table goes through here.
#pragma once
#include "platform/db/Db.h"

#include <QString>
#include <QVariant>
#include <array>
#include <optional>

namespace data::registry {

inline constexpr int kOfficeDetailCount = 10;
// The descriptive columns the office screen keeps, in the order of its boxes.
extern const std::array<const char*, kOfficeDetailCount> kOfficeDetailColumns;
using OfficeDetailValues = std::array<QVariant, kOfficeDetailCount>;

// Writes the descriptive columns, a null value as NULL; false when the office does not exist.
bool UpdateOfficeDetails(Db& db, const QString& officeCode, const OfficeDetailValues& values);

// The bank debit's settings of an office: the merchant number (银联账号) and the business type
// (代收业务类型); an unset value is left as it is. False when the office does not exist.
bool UpdateBankCollectionSettings(Db& db, const QString& officeCode, const std::optional<QString>& merchantNo,
                                  const std::optional<QString>& businessType);

// Stores the import files' numbering rule: the prefix 编号字 and the next sequence number
// 起始编号. A prefix another office holds fails on the table's unique index.
void StoreNumberingRule(Db& db, const QString& officeCode, qint64 prefix, qint64 next);
// Moves 起始编号 from `next` to next + 1 while the rule still reads prefix and next; false,
// with nothing written, when it does not.
bool AdvanceNumbering(Db& db, const QString& officeCode, qint64 prefix, qint64 next);

} // namespace data::registry
