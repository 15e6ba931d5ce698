// Tables that only their owner reads: every other file asks the owner, so a setting's default,
// its type and its spelling live in one place. Read here from the SQL text of each source: a
// string literal naming the table outside its owner fails with its file and line.
#include "SourceTree.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const struct {
    const char* table;
    const char* owner;   // the owner module, without its ending
} kOwnedTables[] = {
    {"系统设置表", "src/data/reference/SystemSettings"},
};

// "line: table" of each string literal of the text naming an owned table outside its owner.
QStringList ForeignReads(const QString& file, const QString& text)
{
    QStringList found;
    const QString code = Blanked(text, false);   // comments and literals blanked: what is left is code
    const QString kept = Blanked(text, true);    // comments blanked, literals kept
    for (const auto& owned : kOwnedTables) {
        if (file.startsWith(QString::fromUtf8(owned.owner) + u'.')) continue;
        const QString table = QString::fromUtf8(owned.table);
        for (qsizetype at = kept.indexOf(table); at >= 0; at = kept.indexOf(table, at + 1))
            if (code[at] == u' ') found << QStringLiteral("%1: %2").arg(LineAt(text, at)).arg(table);
    }
    return found;
}

} // namespace

TEST(OwnedTableReadsTest, FindsTheTableNamedInSqlOutsideItsOwner)
{
    const QString planted = QStringLiteral(
        "// 系统设置表 holds the service's address\n"
        "const auto url = db.scalar(\"SELECT 设置值 FROM 系统设置表 WHERE 设置项 = ?\", {key});\n"
        "const QString name = QStringLiteral(\"系统设置\");\n"
        "db.exec(u\"UPDATE \" \"系统设置表 SET 设置值 = ?\"_s, {v});\n");
    EXPECT_EQ(ForeignReads(QStringLiteral("src/collection/posting/X.cpp"), planted),
              (QStringList{"2: 系统设置表", "4: 系统设置表"}));
    EXPECT_TRUE(ForeignReads(QStringLiteral("src/data/reference/SystemSettings.cpp"), planted).isEmpty());
}

TEST(OwnedTableReadsTest, OnlyTheOwnerReadsItsTable)
{
    for (const QString& file : SourceFiles())
        for (const QString& v : ForeignReads(file, ReadSource(file)))
            ADD_FAILURE() << file.toStdString() << ":" << v.toStdString()
                          << ": read through its owner module (data/reference/SystemSettings)";
}
