// The household's move-in statement: a view of its older move-in items (WYZF) with its address and
// name, re-created at each print, and the report layout that prints it.
#pragma once
#include "platform/report/ReportEngine.h"

#include <QString>

class Db;

// "进户收费" followed by the suffix.
QString MoveInStatementViewName(const QString& suffix);
// Drops the view of that name and creates it for the office and household: one row per WYZF row of
// the household, when it is its room's current household in a building of the office. The name
// must pass the program's pattern for work tables.
void CreateMoveInStatementView(Db& db, const QString& view, const QString& officeCode, qint64 householdId);
// What the statement hands the report engine: the file beside the program, the log-on text, the
// view as the first table's location, no formulas or selection, and the action that runs it.
ReportJob MoveInStatementJob(const QString& view, const QString& folder);
// The statement's layout, under "进户收费.rpt".
void RegisterMoveInStatementLayout();
