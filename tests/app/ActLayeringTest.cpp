// Every road's outside act goes through the one lifecycle of data/claims (Claim, Answer, Apply,
// Fail, Release, SettleUnapplied): the steps below it are named in data/claims alone, and by the
// kinds' own records that its Answer chooses (RecordOfKind and UndoOfKind, data/acts/KindRecords);
// and the lifecycle includes none of the kinds' owners, which include it. A step is named when it
// is called, and also when its address or its bare name is handed on (a table of recorders filled
// at run time), so any use of the name in code counts. As TableWritesTest holds table ownership,
// this holds the lifecycle's.
#include "SourceTree.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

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
    // The one switch over the kinds, and what it undoes of a failed act.
    {"RecordOfKind", {"src/data/acts/KindRecords"}},
    {"UndoOfKind", {"src/data/acts/KindRecords"}},
    {"ReleaseRequestOfClaim", {"src/data/invoices/RequestSerialData", "src/data/acts/KindRecords"}},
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

// "line: step" for each use of a step's name in the code of `text`: a call, its address, or the
// bare name handed on; comments and literals aside.
QStringList StepUses(const QString& text)
{
    static const QRegularExpression use = [] {
        QStringList steps;
        for (const auto& s : kSteps) steps << QString::fromLatin1(s.step);
        return QRegularExpression(QStringLiteral(R"re((?<![\p{L}\p{N}_])(%1)(?![\p{L}\p{N}_]))re").arg(steps.join(u'|')),
                                  QRegularExpression::UseUnicodePropertiesOption);
    }();
    const QString code = Blanked(text, false);
    QStringList found;
    for (auto it = use.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        found << QStringLiteral("%1: %2").arg(LineAt(text, m.capturedStart())).arg(m.captured(1));
    }
    found.sort();
    return found;
}

TEST(ActLayeringTest, FindsEveryUseOfAStepsName)
{
    const struct {
        const char* text;
        QStringList uses;
    } cases[] = {
        {"return data::payments::RecordScanAnswer(db, e, note);", {"1: RecordScanAnswer"}},
        {"recorders.insert(ActKind::ScanPay, &RecordScanAnswer);", {"1: RecordScanAnswer"}},
        {"const Recorder record = data::invoices::RecordDeviceAnswer;\nconst Recorder kRecorders[] = {{ActKind::TaxExport, "
         "RecordExportAnswer}};",
         {"1: RecordDeviceAnswer", "2: RecordExportAnswer"}},
        {"using data::claims::MarkApplied;\nMarkApplied (db, id);", {"1: MarkApplied", "2: MarkApplied"}},
        {"// RecordScanAnswer records the scan\nconst char* s = \"RecordScanAnswer\";\nRecordScanAnswers(db); n.RecordOfKindCount;",
         {}},
    };
    for (const auto& c : cases) EXPECT_EQ(StepUses(QString::fromUtf8(c.text)), c.uses) << c.text;
}

TEST(ActLayeringTest, TheStepsBelowTheLifecycleAreNamedByItAlone)
{
    for (const QString& file : SourceFiles()) {
        if (file.startsWith(QStringLiteral("src/data/claims/"))) continue;
        const QString module = file.section(u'.', 0, 0);
        for (const QString& use : StepUses(ReadSource(file))) {
            const QString step = use.section(QStringLiteral(": "), 1);
            const auto s = std::find_if(std::begin(kSteps), std::end(kSteps), [&](const auto& k) { return step == QString::fromLatin1(k.step); });
            if (!s->callers.contains(module))
                ADD_FAILURE() << file.toStdString() << ":" << use.toStdString()
                              << ": a step below the lifecycle is named outside data/claims and the kinds' own records;"
                                 " go through the lifecycle (data/claims/Lifecycle.h)";
        }
    }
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
