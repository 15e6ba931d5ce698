// Every write of a shared table stays in its owner: docs/tables.md names the owner of each table,
// and an INSERT, UPDATE or DELETE of that table anywhere else fails here with its file and line.
#include "SourceTree.h"

#include <QHash>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct TableWrite {
    QString table;
    int line = 0;
};

// Writes named in a source text. Adjacent string literals count as one ("UPDATE " "WYZJ SET"),
// and comment lines are skipped.
std::vector<TableWrite> TableWrites(const QString& text)
{
    static const QRegularExpression write(
        QStringLiteral(R"((?<![\w])(INSERT(?:\s|"\s*")+INTO|UPDATE|DELETE(?:\s|"\s*")+FROM)(?:\s|"\s*")+([^\s(,;"'\\)]+))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    std::vector<TableWrite> found;
    for (auto it = write.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype lineStart = text.lastIndexOf(u'\n', m.capturedStart()) + 1;
        const QString lead = text.mid(lineStart, m.capturedStart() - lineStart).trimmed();
        if (lead.startsWith(QStringLiteral("//")) || lead.startsWith(u'*')) continue;
        found.push_back({m.captured(2), int(text.left(m.capturedStart()).count(u'\n')) + 1});
    }
    return found;
}

// Table → owner from the table of docs/tables.md: "| `WYZJ` | `src/data/receivables/` |". An owner
// ending in "/" is a folder; otherwise it is a module, its .h and .cpp.
QHash<QString, QString> TableOwners()
{
    QHash<QString, QString> owners;
    static const QRegularExpression row(QStringLiteral(R"(^\|\s*`([^`]+)`\s*\|\s*`([^`]+)`)"));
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

} // namespace

TEST(TableOwnersTest, FindsWritesAcrossLiteralsAndSkipsComments)
{
    const struct {
        const char* text;
        QStringList tables;
    } cases[] = {
        {R"sql(db.exec("INSERT INTO WYZJ (ZH_ID) VALUES (?)");)sql", {"WYZJ"}},
        {"db.exec(\"UPDATE \"\n      \"票据 SET 金额 = ?\");", {"票据"}},
        {"q(\"DELETE\"\n \" FROM HBDD WHERE ID = ?\");", {"HBDD"}},
        {R"sql(q("delete from wyzj where zj_id = ?");)sql", {"wyzj"}},
        {"// UPDATE WYZJ when the notice is printed\nq(\"SELECT 1 FROM WYZJ FOR UPDATE\");", {}},
        {"q(\"INSERT INTO named_counter (name) VALUES (?) ON CONFLICT DO UPDATE SET value = 0\");",
         {"named_counter", "SET"}},
    };
    for (const auto& c : cases) {
        QStringList tables;
        for (const TableWrite& w : TableWrites(QString::fromUtf8(c.text))) tables << w.table;
        EXPECT_EQ(tables, c.tables) << c.text;
    }
    EXPECT_EQ(TableWrites("a\nb\n  \"UPDATE WYZJ SET x = 1\"").front().line, 3);
}

TEST(TableOwnersTest, EveryListedTableIsWrittenOnlyByItsOwner)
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
        for (const TableWrite& w : TableWrites(ReadSource(file))) {
            const auto owner = owners.constFind(w.table.toLower());
            if (owner == owners.cend()) continue;
            EXPECT_TRUE(IsOwner(*owner, file)) << file.toStdString() << ":" << w.line << " writes " << w.table.toStdString()
                                               << ", whose owner is " << owner->toStdString();
        }
    }
}
