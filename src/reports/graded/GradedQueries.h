// What a graded report run covers, the checks it makes before reading, the grade parts of the
// estate's households and the statements of its grade rows and receivable lines. Every code and
// month is bound.
#pragma once
#include "reports/comprehensive/ComprehensiveQueries.h"
#include "reports/comprehensive/ComprehensiveSelection.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class Money;
class Decimal;
class Db;

namespace reports::graded {

struct GradedSelection {
    QString estateCode;      // empty: no estate chosen
    QString itemCode;        // empty: no item chosen
    QString itemText;        // the item's whole list entry, the total row's label
    QStringList natureCodes;
    QString month;           // yyyymm
};

// Which check refused the selection: the first three end the run at once; without house natures
// the run still lists the grade rows.
enum class GradedCheck { Estate, Item, Month, Natures };
struct GradedRefusal {
    GradedCheck check;
    comprehensive::SelectionRefusal refusal;
};
// The first refusal in the run's order: estate, item, month, house natures.
std::optional<GradedRefusal> CheckGradedSelection(const GradedSelection& s);

// One part of a household's graded standard (a row of 分等收费标准明细).
struct GradePart {
    QString itemCode;     // 项目编号
    Money amount;         // 金额
    Decimal ratio;        // 比例 / 100, exact
    int startMonth = 0;   // 执行年月
    int endMonth = 0;     // 取消年月, 0 when Null (no end)
    int gridRow = 0;      // the grade item's grid row, 0 when none
    // Valid in the charge month: from its start, up to but not including its end.
    bool appliesTo(int month) const { return startMonth <= month && (endMonth == 0 || month < endMonth); }
};

// Where one household's parts lie in the parts list (LastPart below FirstPart: none).
struct HouseholdSpan {
    qint64 zhId = 0;
    int firstPart = 0;
    int lastPart = 0;
};

struct GradeParts {
    std::vector<HouseholdSpan> spans;
    std::vector<GradePart> parts;
};

// The parts of every household of the estate whose standard for the item has started by the month,
// household by household, in one statement. Households with equal parts share one span of the parts
// list. With none: one span {0, 0, −1} and one empty part.
GradeParts LoadGradeParts(Db& db, const GradedSelection& s);

// The grade items (项目编号, 项目名称) of the estate's standards for the item, whatever their month,
// by code.
comprehensive::ReportQuery GradeRowQuery(const GradedSelection& s);
// The receivable lines of the item, of the estate's households holding a current graded standard
// for it, of the chosen house natures, within the month's window; keyed by household, in household
// order, for ReadClassifierProfiles.
comprehensive::ReportQuery GradedLineQuery(const GradedSelection& s);

} // namespace reports::graded
