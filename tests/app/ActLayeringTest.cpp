// Every road's outside act goes through the one lifecycle of data/claims (Claim, Answer, Apply,
// Fail, Release, SettleUnapplied): the steps below it are called in data/claims alone, and by the
// kinds' own records that its Answer chooses; and the lifecycle includes none of the kinds' owners,
// which include it. As TableWritesTest holds table ownership, this holds the lifecycle's.
#include "SourceTree.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The steps below the lifecycle, and the modules besides data/claims that may name each.
const struct {
    const char* step;
    QStringList callers;
} kSteps[] = {
    {"ClaimObjects", {}},
    {"CloseAsFailed", {}},
    {"MarkApplied", {}},
    {"WriteAnswerJournal", {}},
    {"DropAnswerJournal", {}},
    {"RecordJournalledAnswer", {}},
    // The kinds' own records of an answer, as the one switch above them chooses them.
    {"RecordAnswer",
     {"src/data/payments/ScanPayments", "src/data/invoices/RequestSerialData", "src/data/receipts/InvoiceExportClaims",
      "src/data/receipts/EInvoiceClaims"}},
    {"RecordScanAnswer", {"src/data/payments/ScanPayments", "src/data/acts/KindRecords"}},
    {"RecordDeviceAnswer", {"src/data/invoices/RequestSerialData", "src/data/acts/KindRecords"}},
    {"RecordExportAnswer", {"src/data/receipts/InvoiceExportClaims", "src/data/acts/KindRecords"}},
    {"RecordEInvoiceAnswer", {"src/data/receipts/EInvoiceClaims", "src/data/acts/KindRecords"}},
};

// The roads' claims, each made through the one Claim: the invoices' through the one check of their
// rows as their postings will find them, which claims through it.
const struct {
    const char* file;
    const char* through;
} kRoadClaims[] = {
    {"src/data/receivables/ScanPayClaims.cpp", "claims::Claim"},
    {"src/data/receipts/RowsAsPosted.cpp", "claims::Claim"},
    {"src/data/receipts/InvoiceExportClaims.cpp", "ClaimRowsAsPosted"},
    {"src/data/invoices/RequestSerialData.cpp", "ClaimRowsAsPosted"},
    {"src/data/receipts/EInvoiceClaims.cpp", "ClaimRowsAsPosted"},
};

QString readSource(const QString& path)
{
    QFile f(QDir(SourceRoot()).filePath(path));
    if (!f.open(QIODevice::ReadOnly)) return {};
    // Comments say what a step is; only code calls it.
    QString text = QString::fromUtf8(f.readAll());
    text.remove(QRegularExpression(QStringLiteral("//[^\n]*")));
    return text;
}

TEST(ActLayeringTest, TheStepsBelowTheLifecycleAreCalledByItAlone)
{
    QStringList wrong;
    for (const QString& file : SourceFiles()) {
        if (file.startsWith(QStringLiteral("src/data/claims/"))) continue;
        const QString text = readSource(file);
        const QString module = file.section(u'.', 0, 0);
        for (const auto& s : kSteps) {
            const QRegularExpression call(QStringLiteral("\\b%1\\s*\\(").arg(QString::fromLatin1(s.step)));
            if (!s.callers.contains(module) && call.match(text).hasMatch()) wrong << file + QStringLiteral(": ") + QString::fromLatin1(s.step);
        }
    }
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join('\n').toStdString();
}

TEST(ActLayeringTest, EveryRoadClaimsThroughTheOneClaim)
{
    for (const auto& road : kRoadClaims) {
        const QRegularExpression claim(QStringLiteral("\\b%1\\s*\\(").arg(QString::fromLatin1(road.through)));
        const QString text = readSource(QString::fromLatin1(road.file));
        ASSERT_FALSE(text.isEmpty()) << road.file;
        EXPECT_TRUE(claim.match(text).hasMatch()) << road.file;
    }
}

// The folders of data/ whose files include data/claims: the lifecycle includes none of them back
// (the switch over the kinds sits above them, in data/acts).
TEST(ActLayeringTest, TheLifecycleIncludesNoneOfTheKindsOwners)
{
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*["<]data/(\w+)/)re"), QRegularExpression::MultilineOption);
    QSet<QString> above;
    QStringList back;
    for (const QString& file : SourceFiles())
        if (file.startsWith(QStringLiteral("src/data/")) && !file.startsWith(QStringLiteral("src/data/claims/"))
            && readSource(file).contains(QStringLiteral("\"data/claims/")))
            above.insert(file.section(u'/', 2, 2));
    ASSERT_TRUE(above.contains(QStringLiteral("payments")) && above.contains(QStringLiteral("invoices")));
    for (const QString& file : SourceFiles()) {
        if (!file.startsWith(QStringLiteral("src/data/claims/"))) continue;
        for (auto it = include.globalMatch(readSource(file)); it.hasNext();)
            if (const QString folder = it.next().captured(1); above.contains(folder)) back << file + QStringLiteral(": data/") + folder;
    }
    EXPECT_TRUE(back.isEmpty()) << back.join('\n').toStdString();
}

} // namespace
