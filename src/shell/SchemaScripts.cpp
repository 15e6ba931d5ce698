#include "shell/SchemaScripts.h"

#include "data/claims/HeldRowGuard.h"

#include <QDir>
#include <QFile>

namespace {
QString readResource(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}
// What a script needs of the stored rows before it runs, by the script's version.
std::vector<SchemaStepCheck> checksOfStep(int version)
{
    switch (version) {
    case 180:
        // The step makes (入库单编号, 票据编号) unique: pairs held by several receipts are listed
        // for the administrator to resolve, twenty at most.
        return {{QStringLiteral("SELECT 入库单编号, 票据编号, count(*) AS 行数 FROM 票据 GROUP BY 入库单编号, 票据编号"
                                " HAVING count(*) > 1 ORDER BY 入库单编号, 票据编号 LIMIT 20"),
                 QStringLiteral("票据中下列票据簿和票据编号重复，数据库未升级：")}};
    case 250:
        // The step makes a link's month, and a non-household meter's office, kind, number and
        // month, unique: readings repeating them are listed, twenty at most.
        return {{QStringLiteral("SELECT 设置ID, 年月, count(*) AS 行数 FROM 单元抄表信息 WHERE 设置ID IS NOT NULL"
                                " GROUP BY 设置ID, 年月 HAVING count(*) > 1 ORDER BY 设置ID, 年月 LIMIT 20"),
                 QStringLiteral("单元抄表信息中下列表具设置和年月重复，数据库未升级：")},
                {QStringLiteral("SELECT 管理处, 表具种类, 表具编号, 年月, count(*) AS 行数 FROM 单元抄表信息"
                                " WHERE 设置ID IS NULL AND 管理处 IS NOT NULL AND 表具种类 IS NOT NULL"
                                " AND 表具编号 IS NOT NULL AND 年月 IS NOT NULL"
                                " GROUP BY 管理处, 表具种类, 表具编号, 年月 HAVING count(*) > 1"
                                " ORDER BY 管理处, 表具种类, 表具编号, 年月 LIMIT 20"),
                 QStringLiteral("单元抄表信息中下列管理处、表具种类、表具编号和年月重复，数据库未升级：")}};
    case 280:
        // The step makes an office's segment codes unique: codes held by several rows are listed.
        return {{QStringLiteral("SELECT 管理处, 段号, count(*) AS 行数 FROM 公寓电梯分摊段号设置 GROUP BY 管理处, 段号"
                                " HAVING count(*) > 1 ORDER BY 管理处, 段号 LIMIT 20"),
                 QStringLiteral("公寓电梯分摊段号设置中下列管理处和段号重复，数据库未升级：")}};
    case 381:
        // The step makes 报销单表.凭证编号 unique (Null allowed): numbers held by several vouchers
        // are listed for the administrator to resolve, twenty at most.
        return {{QStringLiteral("SELECT 凭证编号, count(*) AS 行数 FROM 报销单表 WHERE 凭证编号 IS NOT NULL GROUP BY 凭证编号"
                                " HAVING count(*) > 1 ORDER BY 凭证编号 LIMIT 20"),
                 QStringLiteral("报销单表中下列凭证编号重复，数据库未升级：")}};
    default:
        return {};
    }
}
// What the program makes in code from a step on, kept at every upgrade.
SchemaKeep keptByStep(int version)
{
    // The triggers refusing writes to rows open outside acts hold, made from the guard's one list.
    if (version == 592) return data::claims::KeepHeldRowGuard;
    return nullptr;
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
        scripts.push_back({version, name, readResource(dir.filePath(name)), checksOfStep(version), keptByStep(version)});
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
