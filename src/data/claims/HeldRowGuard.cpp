#include "data/claims/HeldRowGuard.h"

#include "data/claims/HeldRowTriggers.h"
#include "platform/db/Db.h"
#include "platform/db/HeldRowRefused.h"

#include <algorithm>
#include <stdexcept>

namespace data::claims {

const std::vector<GuardedTable>& GuardedTables()
{
    static const std::vector<GuardedTable> tables{
        {ObjectKind::Receivable, QStringLiteral("WYZJ"), QStringLiteral("ZJ_ID"), {},
         {QStringLiteral("ZH_ID"), QStringLiteral("ZJ_CNY"), QStringLiteral("ZJ_SKRQ"), QStringLiteral("收款方式"), QStringLiteral("收款方式ID"),
          QStringLiteral("收款人"), QStringLiteral("收款人ID"), QStringLiteral("发票号码"), QStringLiteral("票据入库单编号"), QStringLiteral("ZJ_JE"),
          QStringLiteral("收入"), QStringLiteral("交易订单号"), QStringLiteral("扣缴清单ID"), QStringLiteral("ZJ_JZRQ"), QStringLiteral("ZJ_TZRQ"),
          QStringLiteral("ZJ_TKRQ")}},
        {ObjectKind::Receipt, QStringLiteral("票据"), QStringLiteral("ID"), {QStringLiteral("入库单编号"), QStringLiteral("票据编号")},
         {QStringLiteral("开票日期"), QStringLiteral("开票部门编号"), QStringLiteral("开票人"), QStringLiteral("付款人"), QStringLiteral("金额"),
          QStringLiteral("税额"), QStringLiteral("收款日期"), QStringLiteral("收款人"), QStringLiteral("收款方式"), QStringLiteral("预开"),
          QStringLiteral("作废日期"), QStringLiteral("红冲票据ID"), QStringLiteral("内换日期"), QStringLiteral("内换票据编号"),
          QStringLiteral("对应调换票据入库单"), QStringLiteral("对应调换票据编号"), QStringLiteral("退票日期")}},
    };
    return tables;
}

QStringList GuardedColumns(const GuardedTable& table) { return QStringList{table.key} + table.otherUniqueKey + table.columns; }

namespace {

const GuardedTable* hrgTableOf(const QString& objectKind)
{
    for (const GuardedTable& t : GuardedTables())
        if (ObjectKindText(t.kind) == objectKind) return &t;
    return nullptr;
}

// A pass is never committed: a transaction that still has one does not commit.
void hrgRefuseOpenPass(Db& db)
{
    if (db.queryOne(QStringLiteral("SELECT 1 FROM 外部操作放行 LIMIT 1")))
        throw DbError(DbError::kStatementFailure, QStringLiteral("外部操作放行未撤销，事务未提交"));
}

// Temporary triggers noting in held_row_probe every key of `t` a statement writes, and the key of
// the row holding the other unique key it writes; the write itself is skipped, so the statement
// meets no conflict and writes nothing there.
QStringList hrgProbeTriggers(const GuardedTable& t)
{
    QString otherKey;
    if (!t.otherUniqueKey.isEmpty()) {
        QStringList same;
        for (const QString& c : t.otherUniqueKey) same << QStringLiteral("r.%1 = NEW.%1").arg(c);
        otherKey = QStringLiteral(" INSERT INTO held_row_probe SELECT r.%1 FROM %2 r WHERE %3;").arg(t.key, t.table, same.join(QStringLiteral(" AND ")));
    }
    const QString skip = QStringLiteral(" SELECT RAISE(IGNORE); END");
    return {
        QStringLiteral("CREATE TEMP TRIGGER held_row_probe_insert BEFORE INSERT ON main.%1 BEGIN INSERT INTO held_row_probe VALUES (NEW.%2);%3")
                .arg(t.table, t.key, otherKey) + skip,
        QStringLiteral("CREATE TEMP TRIGGER held_row_probe_update BEFORE UPDATE ON main.%1 BEGIN INSERT INTO held_row_probe VALUES (OLD.%2), (NEW.%2);%3")
                .arg(t.table, t.key, otherKey) + skip,
        QStringLiteral("CREATE TEMP TRIGGER held_row_probe_delete BEFORE DELETE ON main.%1 BEGIN INSERT INTO held_row_probe VALUES (OLD.%2);")
                .arg(t.table, t.key) + skip,
    };
}

// SQLite's refusal names no row: the statement runs again, in a transaction rolled back, with every
// hold passed and its writes of the table noted and skipped; the first held row among those it
// wrote is the refused one.
std::optional<HeldRowRefused> hrgNameRefusal(Db& db, const QString& objectKind, const std::function<void()>& rerun)
{
    const GuardedTable* table = hrgTableOf(objectKind);
    if (!table) return std::nullopt;
    Transaction probe(db);
    db.exec(QStringLiteral("CREATE TEMP TABLE held_row_probe (对象ID INTEGER)"));
    for (const QString& trigger : hrgProbeTriggers(*table)) db.exec(trigger);
    db.exec(QStringLiteral("INSERT INTO 外部操作放行 (认领ID, 说明) SELECT DISTINCT 认领ID, '查找被拒绝的行' FROM 外部操作占用"));
    rerun();
    const std::optional<Row> held = db.queryOne(
        QStringLiteral("SELECT o.对象ID, o.认领ID FROM 外部操作占用 o WHERE o.对象类别 = ? AND o.对象键 = ''"
                       " AND o.对象ID IN (SELECT 对象ID FROM held_row_probe) ORDER BY o.对象ID LIMIT 1"),
        {objectKind});
    if (!held) return std::nullopt;
    return HeldRowRefused(objectKind, held->value(0).toLongLong(), held->value(1).toLongLong());
}

const HeldRowGuardHooks kSqliteGuard{hrgRefuseOpenPass, hrgNameRefusal};

} // namespace

void KeepHeldRowGuard(Db& db)
{
    MakeHeldRowTriggers(db);
    if (db.engine() != Db::Engine::SQLite) return;
    // Committed by a tool or by a transaction before this check was kept: it would pass its
    // claims' rows for everyone.
    if (db.queryOne(QStringLiteral("SELECT 1 FROM 外部操作放行 LIMIT 1"))) {
        Transaction t(db);
        db.exec(QStringLiteral("DELETE FROM 外部操作放行"));
        t.commit();
    }
    db.keepHeldRowGuard(&kSqliteGuard);
}

ClaimedObjectsRefused RefusalOfHeldRow(Db& db, const HeldRowRefused& refused)
{
    const ObjectKind kind = refused.objectKind() == ObjectKindText(ObjectKind::Receipt) ? ObjectKind::Receipt : ObjectKind::Receivable;
    std::vector<ActClaim> claims = OpenClaimsOn(db, {ActObject{kind, refused.objectId(), QString()}});
    if (claims.empty())
        if (std::optional<ActClaim> named = ClaimById(db, refused.claimId())) claims.push_back(std::move(*named));
    return ClaimedObjectsRefused(std::move(claims), {refused.objectId()});
}

void WriteWhatWasDoneOutside(Db& db, const std::vector<ActObject>& objects, const QString& what, const std::function<void()>& write)
{
    if (db.transactionDepth() == 0) throw std::logic_error("a pass for held rows outside a transaction");
    std::vector<qint64> claims;
    for (const ActClaim& c : OpenClaimsOn(db, objects)) claims.push_back(c.id);
    if (claims.empty()) return write();
    // A write that fails takes its pass with it.
    Transaction pass(db);
    if (db.engine() == Db::Engine::PostgreSQL) {
        QStringList named;
        for (qint64 c : claims) named << QString::number(c);
        db.scalar(QStringLiteral("SELECT set_config('tesmaro.pass', ?, true)"), {named.join(u',')});
        write();
        db.scalar(QStringLiteral("SELECT set_config('tesmaro.pass', '', true)"));
    } else {
        db.keepHeldRowGuard(&kSqliteGuard);
        // Uncommitted, the rows are seen by this transaction alone; they are gone again before the commit.
        std::vector<qint64> passes;
        for (qint64 c : claims)
            passes.push_back(db.insert(QStringLiteral("INSERT INTO 外部操作放行 (认领ID, 说明) VALUES (?, ?)"), {c, what.left(100)},
                                       QStringLiteral("放行ID")));
        write();
        for (qint64 p : passes) db.exec(QStringLiteral("DELETE FROM 外部操作放行 WHERE 放行ID = ?"), {p});
    }
    pass.commit();
}

} // namespace data::claims
