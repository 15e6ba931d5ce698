// How the source checks read SQL writes out of C++ text: the statements that write a table (an
// INSERT with its conflict clauses, REPLACE, MERGE, UPDATE, DELETE, TRUNCATE or DROP TABLE, with
// the table bare or quoted, in any case, with blanks, escaped blanks or SQL comments between the
// words), the bulk inserts and drops of the database layer, and where the code names the table
// at run time, the expression that names it.
#pragma once
#include <QSet>
#include <QString>
#include <vector>

namespace sqlwrites {

// A written table: its name where the code spells it, or else the C++ expression that names it.
struct TableWrite {
    QString table;
    QString expression;
    int line = 0;
    qsizetype at = 0;         // where the write's keyword (or call) starts in the text
    bool inLiteral = false;   // a statement's keyword, in a string literal; else a call of the layer
};

// The writes of a source text, outside comments, in the order of their lines.
std::vector<TableWrite> TableWrites(const QString& text);
// The C++ text of the write at `at` (its keyword in a literal, or a call): up to the first ";"
// outside literals and brackets, or the close of the call it is an argument of.
QString StatementAt(const QString& text, qsizetype at, bool inLiteral);
// The name a constant of the text holds when its whole value is one literal:
// const QString kReadings = QStringLiteral("单元抄表信息");
QString ConstantValue(const QString& name, const QString& text);
// The work tables a text creates for its own run: every CREATE TEMPORARY TABLE, and a CREATE
// TABLE under a name made at run time. By name where a constant holds it, else by the expression.
QSet<QString> WorkTables(const QString& text);

} // namespace sqlwrites
