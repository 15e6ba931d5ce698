// The reductions granted under approval documents that have been carried out, per office, with
// office subtotals and a total in exact Money.
#pragma once
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class Db;

struct ReductionSelection {
    QStringList officeCodes;      // taken as a set
    QStringList kinds;            // 签报性质 values; "" selects documents whose kind is the empty text
    bool withoutKind = false;     // also documents whose 签报性质 is NULL
    QDate from, to;               // 减免日期, both inclusive
};

// One reduction; a NULL text reads as empty, a NULL amount as none.
struct ReductionRow {
    QString officeName;           // GYD_Name
    QString owner;                // address, room, "室 " and name; empty when room or name is NULL
    QString documentNo, type, typeDetail, kind, item, start, end;
    std::array<std::optional<Money>, 3> amounts;   // OLD应收金额, 应收金额, 减免金额
};

// One query, by office code, then document number.
std::vector<ReductionRow> ReductionsByDocument(Db& db, const ReductionSelection& selection);

// A grid line below the header: data lines numbered by their grid row; a subtotal closes each run
// of one office name, the total ends the report (none of either without data lines).
struct ReductionLine {
    enum class Kind { Data, Subtotal, Total };
    Kind kind = Kind::Data;
    std::array<QString, 13> cells;
};
std::vector<ReductionLine> ReductionLines(const std::vector<ReductionRow>& rows);
