#include "shell/SchemaScripts.h"

#include <QDir>
#include <QFile>

namespace {
QString readResource(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}
} // namespace

std::vector<SchemaScript> shellSchemaScripts()
{
    std::vector<SchemaScript> scripts;
    const QDir dir(":/schema");
    for (const QString& name : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
        bool ok = false;
        const int version = name.section('_', 0, 0).toInt(&ok);
        if (!ok) continue;
        scripts.push_back({version, name, readResource(dir.filePath(name))});
    }
    return scripts;
}

QString demoDataScript()
{
    QString all;
    const QDir dir(":/schema/demo");
    for (const QString& name : dir.entryList({"*.sql"}, QDir::Files, QDir::Name))
        all += readResource(dir.filePath(name)) + "\n;\n";
    return all;
}
