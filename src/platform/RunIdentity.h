// Who this running program is, for what it holds in a shared database: the workstation (the host)
// and this run of the program (two copies on one machine are two runs).
#pragma once
#include <QString>

QString ThisWorkstation();
// Made once a run; never reused.
QString ThisRunId();
// Tests that play two copies in one process switch between their runs.
void setThisRunId(const QString& runId);
