// The document numbers of the import files: the estate's prefix 编号字 followed by its next
// sequence number 起始编号 written with at least eight digits. A number is claimed once per
// invoice, so two workstations of one estate never write one number for two invoices.
#pragma once
#include <QString>
#include <optional>
#include <variant>

class Db;

namespace vat_files {

// A longer sequence number could spell another estate's document number.
constexpr qint64 kMaxSequenceNumber = 99999999;

struct NumberingRule {
    bool estateExists = false;
    std::optional<qint64> prefix;   // 编号字
    std::optional<qint64> next;     // 起始编号
};
NumberingRule LoadNumberingRule(Db& db, const QString& estate);

QString DocumentNumber(qint64 prefix, qint64 sequence);

// Stores the rule typed on the numbering panel; empty on success, else the message to show
// (nothing is then written).
QString SaveNumberingRule(Db& db, const QString& estate, const QString& prefixText, const QString& nextText);

struct ClaimedNumber {
    qint64 prefix = 0;
    qint64 sequence = 0;
    QString documentNo;
};
// Takes the estate's next number and advances 起始编号 past it, under the estate's numbering
// lock that saving the rule takes too; the message of a refusal otherwise (no rule, no estate
// row, a number out of range).
std::variant<ClaimedNumber, QString> ClaimDocumentNumber(Db& db, const QString& estate);

} // namespace vat_files
