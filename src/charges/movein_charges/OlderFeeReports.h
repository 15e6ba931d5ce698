// The three reports of the new-household fee screen: what the print hands the report engine, and
// the program's own layouts of the report files.
#pragma once
#include "platform/report/ReportEngine.h"

#include <QString>

enum class OlderFeeReport { Charged, InArrears, ByItem };   // "收费", "欠帐", "按项目收费汇总"

// The job of one report: the file beside the program, the log-on text, formula entry 0 the office
// entry as "gyd='【…】'", entry 1 the period "tjrq='…'" of the item report (empty for the others),
// the selection formula, action 1. `from` and `to` are the masked boxes' texts ("2026,01,05"),
// entering the formulas only when byDate is set.
ReportJob OlderFeeReportJob(OlderFeeReport report, const QString& officeEntry, bool byDate, const QString& from,
                            const QString& to, const QString& folder);

// The layouts of "新进户收费汇总.rpt", "新进户欠帐汇总.rpt" and "进户收费项目.rpt"; the office comes from gyd.
void RegisterOlderFeeLayouts();
