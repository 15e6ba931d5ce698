// Starts the built program as a user starts it, driven by the robot plugin, with a home of its own.
#pragma once
#include <QString>
#include <QStringList>

struct ProgramOutcome {
    int status = -1;        // exit status, or -1 when the program crashed or hung
    QString errors;
};

// home stands in for the user's home: the user's own settings and data stay out of it.
ProgramOutcome RunBuiltProgram(const QStringList& args, const QString& steps, const QString& home);

// The folder of the built program.
QString BuiltProgramFolder();
