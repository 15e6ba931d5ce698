// The columns an outside act's claim protects (what pays, invoices or changes the amount of a
// receivable; what issues, voids or exchanges a receipt) are written only by the writers that
// refuse claimed rows: the modules docs/tables.md lists under "Writers of claimed rows". The
// writes are read as TableWritesTest reads them; a statement that deletes rows, or whose columns
// are made at run time, writes every column. Behind them the database itself refuses the same
// columns, and a delete, of a held row.
#include "DbFixture.h"
#include "PlantedClaims.h"
#include "SourceTree.h"
#include "SqlWrites.h"
#include "data/claims/HeldRowGuard.h"
#include "platform/db/HeldRowRefused.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// What a write writes: every column, or these.
struct Written {
    bool every = false;
    QStringList columns;
};

// The columns of an UPDATE's SET or an INSERT's list, in a statement of C++ text: the words of
// its literals; a part joined with code or filled by a placeholder may be any column.
Written WrittenColumns(const QString& statement)
{
    static const QRegularExpression keyword(QStringLiteral(R"re(^\s*(\.|->|\w+))re"));
    const QString verb = keyword.match(statement).captured(1).toUpper();
    Written w;
    QString part;
    if (verb == QStringLiteral("UPDATE")) {
        static const QRegularExpression set(QStringLiteral(R"re(\bSET\b([\s\S]*?)(?:\bWHERE\b|\bFROM\b|\bRETURNING\b|$))re"),
                                            QRegularExpression::CaseInsensitiveOption);
        part = set.match(statement).captured(1);
    } else if (verb == QStringLiteral("INSERT")) {
        static const QRegularExpression list(QStringLiteral(R"re(\(([^()]*)\)\s*(?:"\s*)?(?:VALUES|SELECT|"))re"),
                                             QRegularExpression::CaseInsensitiveOption);
        const auto m = list.match(statement);
        if (!m.hasMatch()) {
            w.every = true;
            return w;
        }
        part = m.captured(1);
    } else {
        // DELETE, REPLACE, MERGE, TRUNCATE, DROP and the layer's bulk inserts.
        w.every = true;
        return w;
    }
    static const QRegularExpression runTime(QStringLiteral(R"re(%\d|"\s*\)?\s*\+|\+\s*(?:QStringLiteral\()?")re"));
    if (runTime.match(part).hasMatch()) w.every = true;
    static const QRegularExpression word(QStringLiteral(R"re([\p{L}\p{N}_]+)re"), QRegularExpression::UseUnicodePropertiesOption);
    for (auto it = word.globalMatch(part); it.hasNext();) w.columns << it.next().captured(0).toUpper();
    return w;
}

// The modules docs/tables.md lists under "## Writers of claimed rows": "- `src/data/…/Module`".
QStringList ClaimedRowWriters()
{
    QStringList modules;
    bool inSection = false;
    static const QRegularExpression item(QStringLiteral(R"re(^- `([^`]+)`)re"));
    for (const QString& line : ReadSource(QStringLiteral("docs/tables.md")).split(u'\n')) {
        if (line.startsWith(QStringLiteral("## "))) inSection = line == QStringLiteral("## Writers of claimed rows");
        else if (const auto m = item.match(line); inSection && m.hasMatch()) modules << m.captured(1);
    }
    return modules;
}

// The protected columns a write of `table` writes (all of them for a write of every column): the
// guard's own list (data/claims/HeldRowGuard.h), of which the database's triggers are made.
QStringList ProtectedColumns(const QString& table, const Written& written)
{
    for (const data::claims::GuardedTable& t : data::claims::GuardedTables()) {
        if (table.compare(t.table, Qt::CaseInsensitive) != 0) continue;
        if (written.every) return t.columns;
        QStringList hit;
        for (const QString& column : t.columns)
            if (written.columns.contains(column.toUpper())) hit << column;
        return hit;
    }
    return {};
}

// Each write of a protected column in `text`: "line: table column, …".
QStringList ProtectedWrites(const QString& text)
{
    QStringList found;
    for (const sqlwrites::TableWrite& w : sqlwrites::TableWrites(text)) {
        const QString table = w.table.isEmpty() ? sqlwrites::ConstantValue(w.expression, text) : w.table;
        const QStringList columns = ProtectedColumns(table, WrittenColumns(sqlwrites::StatementAt(text, w.at, w.inLiteral)));
        if (!columns.isEmpty()) found << QStringLiteral("%1: %2 %3").arg(w.line).arg(table, columns.join(QStringLiteral(", ")));
    }
    return found;
}

} // namespace

TEST(ArchitectureTest, ReadsWhichProtectedColumnsAWriteWrites)
{
    const auto every = [](const char* table) { return ProtectedColumns(table, {true, {}}).join(", "); };
    const struct {
        const char* text;
        QStringList writes;
    } cases[] = {
        {R"sql(db.exec("UPDATE WYZJ SET HBDJHM = ? WHERE ZJ_SKRQ IS NULL AND 发票号码 IS NULL", {id});)sql", {}},
        {R"sql(db.exec("UPDATE WYZJ SET zj_skrq = ?, 收款人 = ? WHERE ZJ_ID = ?", {a, b, id});)sql", {"1: WYZJ ZJ_SKRQ, 收款人"}},
        {"db.exec(QStringLiteral(\"UPDATE WYZJ SET \"\n  \"ZJ_JE = ? WHERE ZJ_ID = ?\"), {a, id});", {"1: WYZJ ZJ_JE"}},
        {R"sql(db.exec(QStringLiteral("UPDATE 票据 SET %1 WHERE ID = ?").arg(sets), {id});)sql", {"1: 票据 " + every("票据")}},
        {R"sql(db.exec("UPDATE 票据 SET 备注 = ?" + more + " WHERE ID = ?", {a, id});)sql", {"1: 票据 " + every("票据")}},
        {R"sql(db.exec("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_JE) VALUES (?, ?, ?)", {h, i, a});)sql", {"1: WYZJ ZH_ID, ZJ_JE"}},
        {R"sql(db.exec("INSERT INTO WYZJ (ZJ_LX, 备注) VALUES (?, ?)", {i, n});)sql", {}},
        {R"sql(db.exec("DELETE FROM wyzj WHERE ZJ_ID = ?", {id}); db.exec("UPDATE HBDD SET ZJ_JE = 1");)sql",
         {"1: wyzj " + every("WYZJ")}},
        {"const QString kTable = QStringLiteral(\"WYZJ\");\ndb.exec(\"UPDATE \" + kTable + \" SET 交易订单号 = ?\");",
         {"2: WYZJ 交易订单号"}},
    };
    for (const auto& c : cases) EXPECT_EQ(ProtectedWrites(QString::fromUtf8(c.text)), c.writes) << c.text;
}

TEST(ArchitectureTest, ProtectedColumnsAreWrittenOnlyByTheWritersThatHonourClaims)
{
    const QStringList writers = ClaimedRowWriters();
    ASSERT_FALSE(writers.isEmpty()) << "docs/tables.md lists no writers of claimed rows";
    for (const QString& module : writers)
        EXPECT_TRUE(QFile::exists(QDir(SourceRoot()).filePath(module + ".cpp"))) << module.toStdString() << " not found";
    QStringList unlisted;
    for (const QString& file : SourceFiles()) {
        const QString module = file.left(file.lastIndexOf(u'.'));
        if (writers.contains(module)) continue;
        for (const QString& write : ProtectedWrites(ReadSource(file))) unlisted << file + u':' + write;
    }
    EXPECT_TRUE(unlisted.isEmpty()) << "written outside the writers of claimed rows (docs/tables.md):\n"
                                    << unlisted.join(u'\n').toStdString();
}

class HeldRowTriggersTest : public DbFixture {};

// Every protected column and key is in the database's guard, on both engines: an update of it, or a
// delete, of a row a claim holds fails naming the row and the claim; other columns, and every
// write once the claim ends, pass.
TEST_F(HeldRowTriggersTest, TheDatabaseRefusesEveryProtectedColumnOfAHeldRow)
{
    const qint64 receivable = db().insert("INSERT INTO WYZJ (ZH_ID, ZJ_LX, ZJ_CNY, ZJ_JE) VALUES (1, '001', '202603', 10)", {}, "ZJ_ID");
    const qint64 receipt = db().insert("INSERT INTO 票据 (入库单编号, 票据编号) VALUES ('B1', '0001')", {}, "ID");
    const struct {
        const char* table;
        const char* key;
        qint64 id;
        data::claims::ObjectKind kind;
        const char* free;   // a column no claim protects
    } tables[] = {{"WYZJ", "ZJ_ID", receivable, data::claims::ObjectKind::Receivable, "备注"},
                  {"票据", "ID", receipt, data::claims::ObjectKind::Receipt, "作废原因"}};
    for (const auto& t : tables) {
        SCOPED_TRACE(t.table);
        const qint64 claim = PlantClaim(db(), {t.kind, t.id, QString()});
        ASSERT_GT(claim, 0);
        QStringList columns;
        for (const data::claims::GuardedTable& g : data::claims::GuardedTables())
            if (g.table == QString::fromUtf8(t.table)) columns = data::claims::GuardedColumns(g);
        ASSERT_FALSE(columns.isEmpty());
        QStringList writes;
        for (const QString& column : columns)
            writes << QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %3 = ?").arg(t.table, column, t.key);
        writes << QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t.table, t.key);
        for (const QString& write : writes) {
            try {
                exec(write, {t.id});
                ADD_FAILURE() << "not refused: " << write.toStdString();
            } catch (const HeldRowRefused& refused) {
                EXPECT_EQ(refused.objectKind(), data::claims::ObjectKindText(t.kind)) << write.toStdString();
                EXPECT_EQ(refused.objectId(), t.id);
                EXPECT_EQ(refused.claimId(), claim);
            }
        }
        EXPECT_EQ(exec(QStringLiteral("UPDATE %1 SET %2 = 'x' WHERE %3 = ?").arg(t.table, t.free, t.key), {t.id}), 1);
        EndPlantedClaim(db(), claim);
        for (const QString& write : writes) EXPECT_EQ(exec(write, {t.id}), 1) << write.toStdString();
    }
}
