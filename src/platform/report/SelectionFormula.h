// Record selection formulas of the report engine, as the screens hand them over, turned into a
// condition with bound values. Only these forms are accepted (keywords in any case):
//   {表.列}                         a field
//   ISNULL({表.列})                 the field is Null
//   NOT x,  x AND y,  (x)
//   {表.列} IN DATE(y,m,d) TO DATE(y,m,d)   a date text column within the days, both included
// Anything else is refused with ReportError.
#pragma once
#include <QString>
#include <QVariantList>
#include <stdexcept>

class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& description) : std::runtime_error(description.toStdString()) {}
};

struct SelectionCondition {
    QString sql;            // empty for an empty formula
    QVariantList params;
};

SelectionCondition ParseSelectionFormula(const QString& formula);
