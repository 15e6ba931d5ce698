/*
 * Hands the script to a child Python through -c, so args reach it as sys.argv[1] onward.
 */
#include "Openpyxl.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>

#include <gtest/gtest.h>

QJsonObject RunOpenpyxl(const QString& script, const QStringList& args)
{
    const QString python = QFile::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
    QProcess p;
    p.start(python, QStringList{"-c", script} + args);
    // A failed start, a run over 60 seconds or a non-zero exit marks the test failed and yields an
    // empty object.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "openpyxl script failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}
