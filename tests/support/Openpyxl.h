// Runs a Python script with openpyxl (Debian's python3-openpyxl), an independent reader of the
// workbooks the program writes, and returns what the script prints as JSON.
#pragma once
#include <QJsonObject>
#include <QString>
#include <QStringList>

QJsonObject RunOpenpyxl(const QString& script, const QStringList& args);
