/*
 * Keeps one UUID per process, made on first use; the setter overwrites it through the returned
 * reference.
 */
#include "platform/RunIdentity.h"

#include <QSysInfo>
#include <QUuid>

namespace {

QString& runId()
{
    static QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return id;
}

} // namespace

QString ThisWorkstation() { return QSysInfo::machineHostName(); }

QString ThisRunId() { return runId(); }

void setThisRunId(const QString& id) { runId() = id; }
