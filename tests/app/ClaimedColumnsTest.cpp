// The columns an outside act's claim protects (what pays, invoices or changes the amount of a
// receivable; what issues, voids or exchanges a receipt) are written only by the writers that
// refuse claimed rows: the modules docs/tables.md lists under "Writers of claimed rows". The
// writes are read as TableWritesTest reads them; a statement that deletes rows, or whose columns
// are made at run time, writes every column. Behind them the database itself refuses the same
// columns, and a delete, of a held row. Within those writers each such write goes through a claim
// check first, as read by UncheckedProtectedWrites.
#include "CodeReading.h"
#include "DbFixture.h"
#include "PlantedClaims.h"
#include "SourceTree.h"
#include "SqlWrites.h"
#include "data/claims/HeldRowGuard.h"
#include "platform/db/HeldRowRefused.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>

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

// The modules docs/tables.md lists under "## Writers of claimed rows": "- `src/data/…/Module`";
// `refusingOnly`, only those of the list that "Each refuses a claimed row" introduces (the others
// write rows no claim can name).
QStringList ClaimedRowWriters(bool refusingOnly = false)
{
    QStringList modules;
    bool inSection = false;
    QString paragraph;   // the paragraph before the current list
    bool fresh = true;   // the next line of text starts a paragraph
    static const QRegularExpression item(QStringLiteral(R"re(^- `([^`]+)`)re"));
    for (const QString& line : ReadSource(QStringLiteral("docs/tables.md")).split(u'\n')) {
        const auto m = item.match(line);
        if (line.startsWith(QStringLiteral("## "))) {
            inSection = line == QStringLiteral("## Writers of claimed rows");
        } else if (m.hasMatch()) {
            if (inSection && (!refusingOnly || paragraph.contains(QStringLiteral("Each refuses a claimed row"))))
                modules << m.captured(1);
        } else if (line.trimmed().isEmpty()) {
            fresh = true;
        } else {
            paragraph = fresh ? line : paragraph + u' ' + line;
            fresh = false;
        }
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

// A write of protected columns.
struct ProtectedWrite {
    int line = 0;
    qsizetype at = 0;
    QString table;
    QStringList columns;
    QString statement;
    QString text() const { return QStringLiteral("%1: %2 %3").arg(line).arg(table, columns.join(QStringLiteral(", "))); }
};

std::vector<ProtectedWrite> ProtectedWritesOf(const QString& text)
{
    std::vector<ProtectedWrite> found;
    for (const sqlwrites::TableWrite& w : sqlwrites::TableWrites(text)) {
        ProtectedWrite p{w.line, w.at, w.table.isEmpty() ? sqlwrites::ConstantValue(w.expression, text) : w.table, {},
                         sqlwrites::StatementAt(text, w.at, w.inLiteral)};
        p.columns = ProtectedColumns(p.table, WrittenColumns(p.statement));
        if (!p.columns.isEmpty()) found.push_back(p);
    }
    return found;
}

// Each write of a protected column in `text`: "line: table column, …".
QStringList ProtectedWrites(const QString& text)
{
    QStringList found;
    for (const ProtectedWrite& w : ProtectedWritesOf(text)) found << w.text();
    return found;
}

// The claim checks: the locks that refuse what an open claim holds (data/receivables/
// ClaimedReceivables.h, data/receipts/ClaimedReceipts.h), the reads that pass claimed rows over as
// taken (LockOpenReceivables, the debit hold's ClaimedIdsAmong), the lock of rows as an act's
// posting will find them (LockRowsAsPosted), and the guard's one pass for what an outside party
// already did (WriteWhatWasDoneOutside).
const QStringList kClaimChecks{QStringLiteral("RefuseClaimedReceivables"), QStringLiteral("LockReceivablesRefusingClaimed"),
                               QStringLiteral("RefuseClaimedReceipts"),    QStringLiteral("LockReceiptRefusingClaimed"),
                               QStringLiteral("LockOpenReceivables"),      QStringLiteral("ClaimedIdsAmong"),
                               QStringLiteral("LockRowsAsPosted"),         QStringLiteral("WriteWhatWasDoneOutside")};

// The writers' functions that write protected columns of rows no claim can hold, and why.
const struct {
    const char* file;
    const char* function;
    const char* why;
} kUnclaimedRowWrites[] = {
    {"src/data/receivables/ReceivablePayment.cpp", "ReleaseDebitHold",
     "frees the rows of debit lines that paid nothing; an act claims only rows no debit order holds"},
    {"src/data/receipts/InternalExchange.cpp", "ixchFillWhere",
     "fills the exchange's new receipt: a blank one while it may be claimed, or a self-numbered one just added"},
    {"src/data/receipts/ReceiptData.cpp", "ClearVoucherLinks", "names only the voucher links, which no claim protects"},
};

// Whether the write at `pos` in `body` goes through a claim check: its function calls one of
// `checks` before it, or, being file-local, is called only where that holds (each of its calls
// in a function of the text, none outside one).
bool GoesThroughCheck(const QString& code, const std::vector<cpp::Body>& bodies, const cpp::Body& body, qsizetype pos,
                      const QStringList& checks, QSet<QString>& visiting)
{
    for (const QString& check : checks)
        if (!cpp::CallsOf(code, check, {body.block.begin, pos}).empty()) return true;
    if (!body.function || !body.fileLocal || visiting.contains(body.name)) return false;
    visiting.insert(body.name);
    const auto calls = cpp::CallsOf(code, body.shortName(), {0, code.size()});
    bool called = false;
    for (qsizetype call : calls) {
        const cpp::Body* caller = cpp::BodyAt(bodies, call);
        if (caller && caller->head.contains(call)) continue;   // a definition or declaration of it
        if (caller == &body) continue;                         // its own recursion
        if (!caller || !GoesThroughCheck(code, bodies, *caller, call, checks, visiting)) return false;
        called = true;
    }
    return called;
}

// Each write of a protected column in a writer's text that goes through no claim check, as
// "line: table column, …", but for those of the functions `passing`. A function of the text that
// calls a check (as lockRow calls RefuseClaimedReceivables) is a check too. No claim holds a new
// row (a plain INSERT, the layer's bulk inserts), nor a receipt not issued (a write on the
// condition kReceiptIsBlank or kReceiptIsFree).
QStringList UncheckedProtectedWrites(const QString& text, const QStringList& passing = {})
{
    static const QRegularExpression newRow(QStringLiteral(R"re(^\s*(?:INSERT\s+INTO\b|(?:\.|->)(?:insertRows|insertRowsReturning|copyRows|bindRows)\b))re"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression upsert(QStringLiteral(R"re(\bON\s+CONFLICT\b)re"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression notIssued(QStringLiteral(R"re(\bkReceiptIs(?:Blank|Free)\b)re"));
    const QString code = Blanked(text, false);
    const std::vector<cpp::Body> bodies = cpp::Bodies(code);
    QStringList checks = kClaimChecks;
    for (bool grew = true; grew;) {
        grew = false;
        for (const cpp::Body& b : bodies) {
            if (!b.function || checks.contains(b.shortName())) continue;
            if (std::any_of(checks.begin(), checks.end(), [&](const QString& c) { return !cpp::CallsOf(code, c, b.block).empty(); })) {
                checks << b.shortName();
                grew = true;
            }
        }
    }
    QStringList found;
    for (const ProtectedWrite& w : ProtectedWritesOf(text)) {
        if (newRow.match(w.statement).hasMatch() && !upsert.match(w.statement).hasMatch()) continue;
        if (notIssued.match(code.mid(w.at, cpp::StatementEnd(code, w.at) - w.at)).hasMatch()) continue;
        const cpp::Body* body = cpp::BodyAt(bodies, w.at);
        if (body && passing.contains(body->name)) continue;
        QSet<QString> visiting;
        if (!body || !GoesThroughCheck(code, bodies, *body, w.at, checks, visiting)) found << w.text();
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

TEST(ArchitectureTest, FindsProtectedWritesThatGoThroughNoClaimCheck)
{
    const struct {
        const char* text;
        QStringList unchecked;
    } cases[] = {
        // No check at all, as a new function beside checked ones would be.
        {"int Free(Db& db, qint64 id)\n{\n    return db.exec(\"UPDATE WYZJ SET ZJ_SKRQ = NULL, 收款人 = NULL WHERE ZJ_ID = ?\", {id});\n}",
         {"3: WYZJ ZJ_SKRQ, 收款人"}},
        {"int Free(Db& db, qint64 id)\n{\n    RefuseClaimedReceivables(db, {id});\n"
         "    return db.exec(\"UPDATE WYZJ SET ZJ_SKRQ = NULL WHERE ZJ_ID = ?\", {id});\n}",
         {}},
        // The check after the write, in another function, or only in a comment.
        {"void Void(Db& db, qint64 id)\n{\n    db.exec(\"UPDATE 票据 SET 作废日期 = ? WHERE ID = ?\", {d, id});\n"
         "    RefuseClaimedReceipts(db, {id});\n}",
         {"3: 票据 作废日期"}},
        {"void Lock(Db& db) { RefuseClaimedReceivables(db, ids); }\nvoid Drop(Db& db) { db.exec(\"DELETE FROM WYZJ WHERE ZJ_ID = 1\"); }",
         {"2: WYZJ " + ProtectedColumns("WYZJ", {true, {}}).join(", ")}},
        {"void Pay(Db& db)\n{\n    // RefuseClaimedReceivables(db, ids) was called by the screen\n"
         "    db.exec(\"UPDATE WYZJ SET ZJ_JE = ?\", {a});\n}",
         {"4: WYZJ ZJ_JE"}},
        // A file-local writer called only after a check passes; called once without one, it fails;
        // a writer others may call (not file-local) answers for itself.
        {"namespace {\nvoid write(Db& db) { db.exec(\"UPDATE 票据 SET 作废日期 = ?\", {d}); }\n}\n"
         "void Void(Db& db) { LockReceiptRefusingClaimed(db, b, n); write(db); }",
         {}},
        {"namespace {\nvoid write(Db& db) { db.exec(\"UPDATE 票据 SET 作废日期 = ?\", {d}); }\n}\n"
         "void Void(Db& db) { LockReceiptRefusingClaimed(db, b, n); write(db); }\nvoid Reopen(Db& db) { write(db); }",
         {"2: 票据 作废日期"}},
        {"void Write(Db& db) { db.exec(\"UPDATE 票据 SET 作废日期 = ?\", {d}); }\n"
         "void Void(Db& db) { RefuseClaimedReceipts(db, ids); Write(db); }",
         {"1: 票据 作废日期"}},
        {"namespace {\nvoid unused(Db& db) { db.exec(\"UPDATE 票据 SET 作废日期 = ?\", {d}); }\n}", {"2: 票据 作废日期"}},
        // A function of the file that checks is a check; a lambda handed to one runs after it.
        {"namespace {\nstd::vector<qint64> lockRows(Db& db) { return LockReceivablesRefusingClaimed(db, c, {}); }\n}\n"
         "void Pay(Db& db) { lockRows(db); db.exec(\"UPDATE WYZJ SET ZJ_JE = 1\"); }",
         {}},
        {"void Record(Db& db)\n{\n    data::claims::WriteWhatWasDoneOutside(db, objects, why, [&] {\n"
         "        db.exec(\"UPDATE WYZJ SET 交易订单号 = ? WHERE ZJ_ID = ?\", {o, id});\n    });\n}",
         {}},
        // A new row no claim holds; a replace or upsert may take a held row's key.
        {"void Add(Db& db) { db.insert(\"INSERT INTO WYZJ (ZH_ID, ZJ_JE) VALUES (?, ?)\", {h, a}, \"ZJ_ID\"); }", {}},
        {"void Put(Db& db) { db.exec(\"INSERT OR REPLACE INTO WYZJ (ZJ_ID, ZJ_JE) VALUES (?, ?)\", {i, a}); }",
         {"1: WYZJ ZJ_JE"}},
        {"void Put(Db& db) { db.exec(\"INSERT INTO WYZJ (ZJ_ID, ZJ_JE) VALUES (?, ?) ON CONFLICT (ZJ_ID) DO UPDATE SET ZJ_JE = 1\"); }",
         {"1: WYZJ ZJ_JE"}},
        {"void Note(Db& db) { db.exec(\"UPDATE WYZJ SET 备注 = ? WHERE ZJ_ID = ?\", {n, id}); }", {}},
        // New rows in bulk, and receipts not issued yet.
        {"void Add(Db& db) { db.insertRows(QStringLiteral(\"WYZJ\"), names, rows); }", {}},
        {"bool Void(Db& db) { return db.exec(QStringLiteral(\"UPDATE 票据 SET 作废日期 = ? WHERE ID = ? AND \") + kReceiptIsBlank, {d, id}); }",
         {}},
        {"void Drop(Db& db) { db.exec(QStringLiteral(\"DELETE FROM 票据 WHERE ID = ?\"), {id}); } // kReceiptIsBlank", {"1: 票据 "
         + ProtectedColumns("票据", {true, {}}).join(", ")}},
        // A constructor's initialisers belong to its head.
        {"Writer::Writer(Db& db) : db_{db}, ids_{}\n{\n    RefuseClaimedReceivables(db_, ids_);\n"
         "    db_.exec(\"UPDATE WYZJ SET ZJ_JE = 0\");\n}",
         {}},
    };
    for (const auto& c : cases) EXPECT_EQ(UncheckedProtectedWrites(QString::fromUtf8(c.text)), c.unchecked) << c.text;
}

TEST(ArchitectureTest, TheWritersThatRefuseClaimedRowsCheckBeforeEachProtectedWrite)
{
    const Sources sources = AllSources();
    for (const QString& check : kClaimChecks) {
        const QRegularExpression declared(QStringLiteral(R"re(\b%1\s*\()re").arg(check));
        EXPECT_TRUE(std::any_of(sources.keyBegin(), sources.keyEnd(),
                                [&](const QString& file) { return file.endsWith(u".h") && sources.value(file).contains(declared); }))
            << check.toStdString() << " is declared in no header below src/";
    }
    QHash<QString, QStringList> passing;
    for (const auto& p : kUnclaimedRowWrites) {
        const QString file = QString::fromUtf8(p.file);
        const auto bodies = cpp::Bodies(Blanked(sources.value(file), false));
        EXPECT_TRUE(std::any_of(bodies.begin(), bodies.end(), [&](const cpp::Body& b) { return b.name == QString::fromUtf8(p.function); }))
            << p.file << " has no function " << p.function << ", listed as one that " << p.why;
        passing[file] << QString::fromUtf8(p.function);
    }
    const QStringList writers = ClaimedRowWriters(true);
    ASSERT_GT(writers.size(), 5) << "docs/tables.md lists no writers that refuse claimed rows";
    for (const QString& module : writers)
        for (const QString& file : {module + ".cpp", module + ".h"})
            for (const QString& write : UncheckedProtectedWrites(sources.value(file), passing.value(file)))
                ADD_FAILURE() << file.toStdString() << ":" << write.toStdString()
                              << ": a protected column is written with no claim check before it; lock the rows and refuse"
                                 " the claimed ones (RefuseClaimedReceivables, LockReceivablesRefusingClaimed,"
                                 " RefuseClaimedReceipts, …) in the same function";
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
