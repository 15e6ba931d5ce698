// Every table the program writes is listed in docs/tables.md and written only by its owner. A write
// is an INSERT (with its conflict clauses), REPLACE, MERGE, UPDATE, DELETE, TRUNCATE or DROP TABLE
// statement, a bulk insert (Db::insertRows, Db::copyRows, Db::bindRows) or Db::dropTableIfExists,
// with the table bare or quoted, in any case, with blanks, escaped blanks or SQL comments between
// the words, or none before a quote;
// where the code names the table at run time (joined, by placeholder, or a name either completes),
// the test reads the constant the code uses, knows the work tables a file creates for its own run,
// and otherwise takes the tables from kRunTimeTables below, failing on a site it cannot name.
#include "SourceTree.h"
#include "SqlWrites.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <optional>

namespace {

using sqlwrites::ConstantValue;
using sqlwrites::TableWrite;
using sqlwrites::TableWrites;
using sqlwrites::WorkTables;

// Sites whose table the code names at run time with nothing to read it from: the tables each may
// write. An empty list is a site that writes no table of its own: a work table of its own run, or
// the bulk insert whose callers name the table.
const struct {
    const char* file;
    const char* expression;
    QStringList tables;
} kRunTimeTables[] = {
    {"src/platform/db/BulkInsert.cpp", "table", {}},
    {"src/meters/allocation/AllocationRecordData.cpp", "kind.headerTable",
     {"公寓电梯电费分摊记录", "公寓水泵电费分摊记录", "公寓照明电费分摊记录", "商铺电梯电费分摊记录",
      "商铺水费分摊记录", "商铺照明电费分摊记录", "小区能耗分摊记录"}},
    {"src/meters/allocation/AllocationRecordData.cpp", "kind.detailTable",
     {"公寓电梯电费分摊记录明细", "公寓水泵电费分摊记录明细", "公寓照明电费分摊记录明细", "商铺电梯电费分摊记录明细",
      "商铺水费分摊记录明细", "商铺照明电费分摊记录明细", "小区能耗分摊记录明细"}},
    {"src/data/access/AccessGrantData.cpp", "table", {"授权小区", "授权部门"}},
    {"src/receipts/custom/FormatData.cpp", "ElementTableName(table)", {"票据自定义格式线", "票据自定义格式文字", "票据自定义格式内容"}},
    {"src/collection/income_vouchers/IncomeGathering.cpp", "attach_", {}},
    {"src/collection/income_vouchers/IncomeGathering.cpp", "lines_", {}},
    {"src/collection/income_vouchers/TransferGathering.cpp", "table_", {}},
    {"src/reports/property/HouseholdLedgerData.cpp", "table.name()", {}},
    {"src/reports/monthly/MonthlyReportData.cpp", "table()", {}},
    // Work tables dropped where they are made per run, and the layer's own drops.
    {"src/platform/db/Db.cpp", "table", {}},
    {"src/platform/db/TemporaryRows.h", "name_", {}},
    {"src/collection/income_vouchers/IncomeGathering.cpp", "t", {}},
    {"src/output/merged_bill/frmHeBinPrint.cpp", "previous", {}},
    {"src/output/merged_bill/frmHeBinPrint.cpp", "workTable_", {}},
    {"src/receivables/Frm应收款处理Notices.cpp", "MergedBillWorkTable(previous)", {}},
    {"src/receivables/reminders/frm催缴通知单.cpp", "table", {}},
    {"src/receivables/reminders/frm催缴通知单打印.cpp", "table", {}},
    {"src/reports/frame/ReportWorkTable.cpp", "name_", {}},
    // The old program's shared work tables, dropped before an estate's monthly report.
    {"src/reports/monthly/Frm月报表.cpp", "QString::fromUtf8(legacy)", {"ZJTJ", "ZJTJ_LS", "QCZJ", "QCZJ_LS"}},
};

// Table → owner from the table of docs/tables.md: "| `WYZJ` | `src/data/receivables/` |". An owner
// ending in "/" is a folder; otherwise it is a module, its .h and .cpp.
QHash<QString, QString> TableOwners()
{
    QHash<QString, QString> owners;
    static const QRegularExpression row(QStringLiteral(R"re(^\|\s*`([^`]+)`\s*\|\s*`([^`]+)`)re"));
    for (const QString& line : ReadSource(QStringLiteral("docs/tables.md")).split(u'\n')) {
        const auto m = row.match(line);
        if (m.hasMatch()) owners.insert(m.captured(1).toLower(), m.captured(2));
    }
    return owners;
}

bool IsOwner(const QString& owner, const QString& file)
{
    if (owner.endsWith(u'/')) return file.startsWith(owner);
    const QString module = file.left(file.lastIndexOf(u'.'));
    return module == owner;
}

// The source of a header and the header of a source, where it exists.
QString CompanionText(const QString& file)
{
    const QString module = file.left(file.lastIndexOf(u'.'));
    return ReadSource(file.endsWith(QStringLiteral(".h")) ? module + ".cpp" : module + ".h");
}

std::optional<QStringList> DeclaredRunTimeTables(const QString& file, const QString& expression)
{
    for (const auto& site : kRunTimeTables)
        if (file == QString::fromUtf8(site.file) && expression == QString::fromUtf8(site.expression)) return site.tables;
    return std::nullopt;
}

QStringList Describe(const std::vector<TableWrite>& writes)
{
    QStringList out;
    for (const TableWrite& w : writes) out << (w.table.isEmpty() ? "{" + w.expression + "}" : w.table);
    return out;
}

} // namespace

TEST(ArchitectureTest, FindsTableWritesInStatementsAndBulkInserts)
{
    const struct {
        const char* text;
        QStringList writes;   // a name, or {expression} for a name made at run time
    } cases[] = {
        {R"sql(db.exec("INSERT INTO WYZJ (ZH_ID) VALUES (?)");)sql", {"WYZJ"}},
        {"db.exec(\"UPDATE \"\n      \"票据 SET 金额 = ?\");", {"票据"}},
        {"q(\"DELETE\"\n \" FROM HBDD WHERE ID = ?\");", {"HBDD"}},
        {R"sql(q("delete from wyzj where zj_id = ?");)sql", {"wyzj"}},
        {"// UPDATE WYZJ when the notice is printed\nq(\"SELECT 1 FROM WYZJ FOR UPDATE\");", {}},
        {"q(\"SELECT 1\"); // then DELETE FROM WYZJ\nif (s.contains(\"UPDATE\")) return;", {}},
        {"q(\"INSERT INTO named_counter (name) VALUES (?) ON CONFLICT DO UPDATE SET value = 0\");", {"named_counter"}},
        {"q(\"CREATE TRIGGER t BEFORE UPDATE OF 金额 ON 票据 BEGIN SELECT 1; END\");", {}},
        {"q(\"CREATE TEMP TRIGGER t BEFORE UPDATE ON main.票据 BEGIN INSERT INTO probe VALUES (OLD.ID); END\");\n"
         "q(\"CREATE TRIGGER t BEFORE TRUNCATE ON WYZJ EXECUTE FUNCTION f()\"); q(\"CREATE TRIGGER u AFTER DELETE ON WYZJ\");",
         {"probe"}},
        {R"sql(db.exec("INSERT INTO " + kind.table + " (A) VALUES (?)", {a});)sql", {"{kind.table}"}},
        {R"sql(db.exec(QStringLiteral("DELETE FROM ") + ElementTableName(t) + QStringLiteral(" WHERE ID = ?"));)sql",
         {"{ElementTableName(t)}"}},
        {R"sql(db.exec(QStringLiteral("UPDATE %1 SET A = 1 WHERE %2").arg(kind.headerTable, Where(", ")));)sql",
         {"{kind.headerTable}"}},
        {R"sql(db.exec(QStringLiteral("INSERT INTO %2 SELECT * FROM %1").arg(from).arg(to_));)sql", {"{to_}"}},
        {R"sql(db.insertRows(QStringLiteral("票据开票数据"), columns, rows);)sql", {"票据开票数据"}},
        {R"sql(ids = db->insertRowsReturning("HBDD", columns, rows, "ID");)sql", {"HBDD"}},
        {R"sql(db.insertRowsReturning(kReadings, kIdentity + values, added, "ID");)sql", {"{kReadings}"}},
        {R"sql(db.copyRows(QStringLiteral("WYZJ"), columns, next); db.bindRows("票据", columns, n, per, write);)sql",
         {"WYZJ", "票据"}},
        {R"sql(q("INSERT OR REPLACE INTO WYZJ (a) VALUES (?)"); q("replace into 票据 (ID) VALUES (?)");)sql", {"WYZJ", "票据"}},
        {R"sql(q("UPDATE OR IGNORE HBDD SET a = 1"); q("UPDATE ONLY ZHSZ SET a = 1");)sql", {"HBDD", "ZHSZ"}},
        {R"sql(q("MERGE INTO WYZJ USING t ON t.ID = WYZJ.ID WHEN MATCHED THEN UPDATE SET a = 1");)sql", {"WYZJ"}},
        {"q(\"TRUNCATE TABLE HBDD\");\nq(\"truncate 票据\");\nq(\"DROP TABLE IF EXISTS ZHSZ\");", {"HBDD", "票据", "ZHSZ"}},
        {R"sql(db.dropTableIfExists(QStringLiteral("WYZJ")); db.dropTableIfExists(work_);)sql", {"WYZJ", "{work_}"}},
        {R"sql(q("UPDATE \"WYZJ\" SET a = 1"); q("DELETE FROM [票据]"); q("UPDATE `HBDD` SET a = 1");)sql",
         {"WYZJ", "票据", "HBDD"}},
        {R"sql(q(R"(INSERT INTO "ZHSZ" (a) VALUES (?))");)sql", {"ZHSZ"}},
        // Comments inside, no blank before a quoted name, other case and escaped blanks.
        {R"sql(q("DELETE FROM/**/WYZJ"); q(R"(UPDATE"HBDD" SET a = 1)"); q("UPDATE\"ZHSZ\" SET a = 1");)sql",
         {"WYZJ", "HBDD", "ZHSZ"}},
        {R"sql(for (const char* event : {"insert", "update"}) q(event);)sql", {}},
        {R"sql(q("delete  from\twyzj"); q("INSERT /* new */ INTO -- rows\n 票据 (a) VALUES (?)");)sql", {"wyzj", "票据"}},
        {R"sql(q(QStringLiteral("UPDATE WY%1 SET a = 1").arg(suffix)); q("DELETE FROM WY" + QStringLiteral("ZJ") + " WHERE 1");)sql",
         {"{suffix}", "{QStringLiteral(\"ZJ\")}"}},
        {R"sql(q("SELECT replace(substr(d, 1, 10), '-', '') FROM WYZJ WHERE a IN (SELECT b FROM t)");)sql", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Describe(TableWrites(QString::fromUtf8(c.text))), c.writes) << c.text;
    EXPECT_EQ(TableWrites("a\nb\n  \"UPDATE WYZJ SET x = 1\"").front().line, 3);
}

TEST(ArchitectureTest, ReadsTableConstantsAndKnowsAFilesOwnWorkTables)
{
    const QString text = QStringLiteral(R"cc(
const QString kIds = QStringLiteral("住户票据查询住户");
const QString kPrefix = QStringLiteral("计算_") + suffix;
db.exec("CREATE TEMPORARY TABLE IF NOT EXISTS " + kIds + " (ZH_ID BIGINT)");
db.exec("CREATE TABLE " + table + " AS SELECT * FROM WYZJ WHERE 1 = 0");
db.exec(QStringLiteral("CREATE TEMPORARY TABLE %1 (K INT)").arg(keys_));
db.exec("CREATE TABLE ZHSZ (S_ID BIGINT)");
)cc");
    EXPECT_EQ(ConstantValue("kIds", text), QStringLiteral("住户票据查询住户"));
    EXPECT_EQ(ConstantValue("kPrefix", text), QString());
    EXPECT_EQ(ConstantValue("kind.table", text), QString());
    // A table the schema creates by name is no work table.
    EXPECT_EQ(WorkTables(text), (QSet<QString>{"住户票据查询住户", "table", "keys_"}));
}

TEST(ArchitectureTest, EveryWrittenTableIsListedAndWrittenOnlyByItsOwner)
{
    const QHash<QString, QString> owners = TableOwners();
    ASSERT_GT(owners.size(), 10) << "docs/tables.md lists no owners";
    for (auto it = owners.cbegin(); it != owners.cend(); ++it) {
        const QString owner = it.value();
        const bool exists = owner.endsWith(u'/') ? QDir(QDir(SourceRoot()).filePath(owner)).exists()
                                                 : QFile::exists(QDir(SourceRoot()).filePath(owner + ".cpp"))
                                                       || QFile::exists(QDir(SourceRoot()).filePath(owner + ".h"));
        EXPECT_TRUE(exists) << "owner of " << it.key().toStdString() << " not found: " << owner.toStdString();
    }
    for (const QString& file : SourceFiles()) {
        const QString text = ReadSource(file);
        const QString scope = text + u'\n' + CompanionText(file);
        const QSet<QString> workTables = WorkTables(scope);
        for (const TableWrite& w : TableWrites(text)) {
            const std::string site = file.toStdString() + ":" + std::to_string(w.line);
            QString table = w.table.isEmpty() ? ConstantValue(w.expression, scope) : w.table;
            QStringList tables{table};
            if (table.isEmpty()) {
                if (workTables.contains(w.expression)) continue;
                const std::optional<QStringList> declared = DeclaredRunTimeTables(file, w.expression);
                if (!declared) {
                    ADD_FAILURE() << site << " writes a table named at run time by `" << w.expression.toStdString()
                                  << "`: hold the name in a constant, or add the site to kRunTimeTables";
                    continue;
                }
                tables = *declared;
            }
            for (const QString& t : tables) {
                const auto owner = owners.constFind(t.toLower());
                if (owner == owners.cend()) {
                    EXPECT_TRUE(workTables.contains(t))
                        << site << " writes " << t.toStdString() << ", which docs/tables.md does not list with its owner";
                    continue;
                }
                EXPECT_TRUE(IsOwner(*owner, file)) << site << " writes " << t.toStdString() << ", whose owner is "
                                                   << owner->toStdString();
            }
        }
    }
}

TEST(ArchitectureTest, EverySiteOfTheRunTimeTableListStillWrites)
{
    for (const auto& site : kRunTimeTables) {
        bool found = false;
        for (const TableWrite& w : TableWrites(ReadSource(site.file))) found = found || w.expression == QString::fromUtf8(site.expression);
        EXPECT_TRUE(found) << "kRunTimeTables names " << site.file << " `" << site.expression
                           << "`, which writes no table there any more";
    }
}
