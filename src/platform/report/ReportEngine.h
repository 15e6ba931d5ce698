// The report engine's stand-in: the program's own layouts, registered by the areas under the
// report file's name, run for a job of what the screens hand over (report file, connect text,
// formula entries, selection formula, table location, action) and printed on the program's
// printer. No report file is read and no ODBC source used.
#pragma once
#include "platform/report/SelectionFormula.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

class Db;
class Canvas;

// The report engine's log-on user and password; no part of the program sets them.
extern QString gReportDbUser;
extern QString gReportDbPassword;
// "DSN = Tesmaro;UID = " + the user + ";PWD =" + the password.
QString ReportConnectText();

struct ReportJob {
    QString reportFile;                     // the file name; its folder is ignored
    QString connectText;                    // "DSN = …;UID = …;PWD =…"
    std::map<int, QString> formulas;        // formula entries by index ("gyd='【…】'")
    QString selectionFormula;
    QString tableLocation;                  // the first data table's location; empty for the layout's own
    int action = 0;                         // 1 runs the report
};

// What a layout is given when it runs: the formula fields by name (quotes taken off) and the
// table location.
struct ReportInputs {
    std::map<QString, QString> fields;
    QString table;
};

struct ReportLayout {
    QString title;
    QStringList headings;
    // The rows' statement: a base query ending where a condition may follow ("… WHERE 1 = 1"),
    // its values, and what follows the condition ("GROUP BY … ORDER BY …"); built from the inputs.
    std::function<void(const ReportInputs& in, QString& sql, QVariantList& params, QString& tail)> query;
    std::vector<int> summed;                // columns totalled under the rows
    std::vector<int> amounts;               // columns read as amounts, "0.00"
    // The lines printed under the title (the office, the period), from the inputs.
    std::function<QStringList(const ReportInputs& in)> subtitles;
};

void RegisterReportLayout(const QString& reportFile, ReportLayout layout);
bool IsReportLayoutRegistered(const QString& reportFile);

// Runs the job when its action is 1: the layout's rows under the selection, printed on `canvas`.
// Throws ReportError for an unknown report, a selection outside the grammar or a table location
// that is not a plain name. Returns the rows printed (0 when the action does not run the report).
int RunReport(Db& db, const ReportJob& job, Canvas& canvas);
