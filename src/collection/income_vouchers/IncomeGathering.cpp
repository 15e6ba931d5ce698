#include "collection/income_vouchers/IncomeGathering.h"

#include "data/receipts/ReceiptData.h"
#include "platform/Clock.h"
#include "platform/db/Amounts.h"
#include "platform/db/IdSlices.h"
#include "platform/db/Db.h"
#include "platform/db/Schema.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <map>
#include <set>
#include <tuple>
#include <unordered_set>

using data::receipts::ReceiptNumberLess;
using data::vouchers::VoucherLine;

namespace {

std::function<void(Db&)>& gatheringHook()
{
    static std::function<void(Db&)> hook;
    return hook;
}

// The receipt types, then the custom formats whose numbers a book holds, as one list.
const QString kTypeList = QStringLiteral(
    "(SELECT 票据类型代号, 票据类型, 定额, 面值, 税控, 类别 FROM 票据类型"
    " UNION ALL SELECT 编号字, 格式名称, 0, 0, 0, '收据' FROM 票据自定义格式 WHERE 票据管理 = 1)");

// The columns of 票据 that the attachment work table keeps: what the list, the snapshot, the
// fixed-value groups and the receipt lines' conditions read.
const QString kAttachmentColumns = QStringLiteral(
    "P.ID, P.票据编号, P.入库单编号, P.开票日期, P.收款日期, P.退票日期, P.内换日期, P.作废日期, P.付款人, P.地址, P.金额,"
    " P.税额, P.预开, P.开票人, P.收款人, P.收款凭证编号, P.税额凭证编号, P.退票凭证编号, P.内换凭证编号, P.作废原因, P.作废人,"
    " P.核销日期, P.核销人, P.收款方式");

// Columns of the attachment work table that the list and the snapshot read.
const QString kReceiptColumns = QStringLiteral(
    "A.ID, A.票据编号, A.入库单编号, A.开票日期, A.收款日期, A.退票日期, A.内换日期, A.作废日期, A.付款人, A.地址, A.金额,"
    " A.税额, A.预开, A.开票人, A.收款人, A.收款凭证编号, A.税额凭证编号, A.退票凭证编号, A.内换凭证编号");

bool empty(const QString& s) { return s.trimmed().isEmpty(); }

class Gathering {
public:
    Gathering(Db& db, const IncomeGatheringRequest& r) : db_(db), r_(r)
    {
        day_ = r.cutOff.toString(QStringLiteral("yyyy-MM-dd"));
        nextDay_ = r.cutOff.addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
        const QString schema = db.engine() == Db::Engine::SQLite ? QStringLiteral("temp.") : QStringLiteral("pg_temp.");
        const IncomeWorkTables names = IncomeWorkTableNames(Now(), r.userId);
        lines_ = schema + names.lines;
        attach_ = schema + names.attachments;
        receiptLines_ = schema + names.receiptLines;
        plainNames_ = {names.lines, names.attachments, names.receiptLines};
    }

    IncomeGathering run()
    {
        dropAll();
        const auto dropAtEnd = qScopeGuard([this] {
            try {
                dropAll();
            } catch (...) {
                // The connection failed: its temporary tables go with it.
            }
        });
        createWorkTables();
        fillAttachments();
        fillReceiptLines();
        fillLines();
        if (const auto hook = gatheringHook()) hook(db_);   // a copy: the hook may replace itself
        IncomeGathering g;
        layOutLines(g);
        readAttachments(g);
        return g;
    }

private:
    // "x <= D" as days for a stored date and time: set, and before the next day.
    QString onOrBefore(const QString& column) const { return QStringLiteral("(%1 > '' AND %1 < '%2')").arg(column, nextDay_); }
    QString after(const QString& column) const { return QStringLiteral("%1 >= '%2'").arg(column, nextDay_); }
    static QString unset(const QString& column) { return QStringLiteral("(%1 IS NULL OR %1 = '')").arg(column); }
    // "method in the list", its names bound.
    QString inList(const QString& column, QVariantList& params) const
    {
        QStringList marks;
        for (const QString& m : r_.methods) {
            marks << QStringLiteral("?");
            params << m;
        }
        if (marks.isEmpty()) {
            marks << QStringLiteral("?");
            params << QVariant();
        }
        return QStringLiteral("%1 IN (%2)").arg(column, marks.join(QStringLiteral(", ")));
    }

    void dropAll()
    {
        for (const QString& t : {lines_, attach_, receiptLines_}) db_.exec(QStringLiteral("DROP TABLE IF EXISTS ") + t);
    }

    void createWorkTables()
    {
        for (const QString& n : plainNames_)
            if (!Db::isSafeTableName(n)) throw std::invalid_argument("unsafe work-table name");
        db_.exec(applyDialect(QStringLiteral("CREATE TEMPORARY TABLE %1 (ID KEY_ID, 项目 VARCHAR(100), 科目代号 VARCHAR(50),"
                                             " 科目名称 VARCHAR(100), 贷方金额 NUMERIC(18,4))")
                                  .arg(plainNames_[0]),
                              db_.engine()));
    }

    // The conditions of the six selections: unbooked or tax unbooked; refunded; exchanged.
    // The first selection: not yet booked, or its tax not yet booked. Two selects, so each reaches
    // 票据 through its own link's index; a receipt meets only one of them (paid by the cut-off day,
    // or unpaid or paid after it), so UNION ALL adds each once.
    QString unbookedOrTax(const QString& select, QVariantList& params) const
    {
        // Placeholders are bound in the order they stand in the text.
        params << r_.deptCode;
        const QString unbooked = QStringLiteral("P.开票部门编号 = ? AND %1 AND P.收款凭证编号 IS NULL AND %2 AND %3")
                                     .arg(unset(QStringLiteral("P.作废日期")), onOrBefore(QStringLiteral("P.收款日期")),
                                          inList(QStringLiteral("P.收款方式"), params));
        params << r_.deptCode;
        const QString taxOnly = QStringLiteral("P.开票部门编号 = ? AND %1 AND P.税额凭证编号 IS NULL AND %2 AND (%3 OR (%4 AND %5))")
                                    .arg(unset(QStringLiteral("P.作废日期")), onOrBefore(QStringLiteral("P.开票日期")),
                                         unset(QStringLiteral("P.收款日期")), after(QStringLiteral("P.收款日期")),
                                         inList(QStringLiteral("P.收款方式"), params));
        return select + unbooked + QStringLiteral(" UNION ALL ") + select + taxOnly;
    }
    QString refunded(QVariantList& params) const
    {
        params << r_.deptCode;
        return QStringLiteral("P.退票凭证编号 IS NULL AND P.开票部门编号 = ? AND %1 AND %2 AND %3")
            .arg(onOrBefore(QStringLiteral("P.退票日期")), unset(QStringLiteral("P.作废日期")), inList(QStringLiteral("P.收款方式"), params));
    }
    QString exchanged(QVariantList& params) const
    {
        params << r_.deptCode;
        return QStringLiteral("P.内换凭证编号 IS NULL AND P.收款凭证编号 IS NOT NULL AND P.开票部门编号 = ? AND %1 AND %2 AND %3")
            .arg(onOrBefore(QStringLiteral("P.内换日期")), unset(QStringLiteral("P.作废日期")), inList(QStringLiteral("P.收款方式"), params));
    }

    void fillAttachments()
    {
        const QString onBooks = QStringLiteral(" FROM 票据 P JOIN 票据入库单 B ON B.入库单编号 = P.入库单编号 %1 JOIN ") + kTypeList
                                + QStringLiteral(" T ON T.票据类型代号 = B.票据类型编号 WHERE ");
        const QString custom = QStringLiteral("SELECT %1, '' AS 类别 FROM 票据 P JOIN 票据自定义格式 F ON F.编号字 = P.入库单编号"
                                              " WHERE F.格式名称 IN (SELECT 格式名称 FROM 票据自定义格式 WHERE 票据管理 = 0) AND ")
                                   .arg(kAttachmentColumns);
        const QString ofBooks = QStringLiteral("SELECT %1, T.类别").arg(kAttachmentColumns);
        // Made empty first: PostgreSQL takes no parameters in a CREATE TABLE … AS.
        db_.exec(QStringLiteral("CREATE TEMPORARY TABLE %1 AS ").arg(plainNames_[1]) + ofBooks + onBooks.arg(QStringLiteral("LEFT"))
                 + QStringLiteral("P.ID = 0 AND 1 = 0"));
        // Several selections can take one receipt: the table holds it once, as the first took it.
        const QString index = db_.engine() == Db::Engine::SQLite ? QStringLiteral("temp.%1_ID ON %1").arg(plainNames_[1])
                                                                 : QStringLiteral("%1_ID ON %2").arg(plainNames_[1], attach_);
        db_.exec(QStringLiteral("CREATE UNIQUE INDEX ") + index + QStringLiteral(" (ID)"));
        const QString insert = QStringLiteral("INSERT INTO %1 ").arg(attach_);
        const QString once = QStringLiteral(" ON CONFLICT DO NOTHING");
        QVariantList p1;
        db_.exec(insert + unbookedOrTax(ofBooks + onBooks.arg(QStringLiteral("LEFT")), p1) + once, p1);
        QVariantList p2;
        const QString refundCondition = refunded(p2);
        db_.exec(insert + ofBooks + onBooks.arg(QString()) + refundCondition + once, p2);
        QVariantList p3;
        const QString exchangeCondition = exchanged(p3);
        db_.exec(insert + ofBooks + onBooks.arg(QString()) + exchangeCondition + once, p3);
        QVariantList p4;
        db_.exec(insert + unbookedOrTax(custom, p4) + once, p4);
        QVariantList p5;
        db_.exec(insert + custom + refunded(p5) + once, p5);
        QVariantList p6;
        db_.exec(insert + custom + exchanged(p6) + once, p6);
    }

    // The lines of the gathered receipts, each receipt once (as the attachment table holds it: it
    // must be credited once), beside the receipt columns the conditions read. Every later
    // selection scans this table instead of joining the receipt lines again.
    void fillReceiptLines()
    {
        db_.exec(QStringLiteral("CREATE TEMPORARY TABLE %1 AS SELECT R.ID, R.入库单编号, R.票据编号, R.开票日期, R.收款日期, R.退票日期,"
                                " R.内换日期, R.作废日期, R.收款凭证编号, R.税额凭证编号, R.退票凭证编号, R.内换凭证编号, R.收款方式, R.预开,"
                                " L.项目, L.科目代号, L.应税科目, L.金额, L.税额, L.非日常, L.收费项目代号 FROM %2 R"
                                // CROSS JOIN keeps the gathered receipts outside for SQLite's planner.
                                " CROSS JOIN 票据开票数据 L WHERE L.入库单编号 = R.入库单编号 AND L.票据编号 = R.票据编号")
                     .arg(plainNames_[2], attach_));
    }

    void fillLines()
    {
        const QString year = r_.cutOff.toString(QStringLiteral("yyyy"));
        const QString month = r_.cutOff.toString(QStringLiteral("yyyyMM"));
        const QString insert = QStringLiteral("INSERT INTO %1 (项目, 科目代号, 科目名称, 贷方金额) ").arg(lines_);
        // The daily lines' receivables, credited by their item and their charge month's nature:
        // before this year, this year up to the cut-off month, later this year, after this year.
        // Each receipt once, so each receivable (paid by one receipt) comes once; CROSS JOIN keeps
        // the receipts outside, each finding its receivables through an index. The receipt's ID
        // leads the DISTINCT: told apart by an integer, not by two texts.
        const QString nature = QStringLiteral("CASE WHEN W.ZJ_CNY IS NULL THEN NULL WHEN W.ZJ_CNY < '%1' THEN '收历年'"
                                              " WHEN W.ZJ_CNY <= '%2' THEN '收当年' WHEN W.ZJ_CNY <= '%3' THEN '预收当年'"
                                              " ELSE '预收明年' END")
                                   .arg(year + QStringLiteral("01"), month, year + QStringLiteral("12"));
        // Summed by item and nature first: the few sums find their account, not every receivable.
        db_.exec(insert
                 + QStringLiteral("SELECT S.性质 || S.收费项目名称, S.对应科目代号, K.科目名称, SUM(D.金额) FROM"
                                  " (SELECT W.ZJ_LX AS 项目, %3 AS 性质, SUM(CASE WHEN COALESCE(W.收入, 0) <> 0 THEN W.收入 ELSE W.ZJ_JE END) AS 金额"
                                  " FROM (SELECT DISTINCT ID, 入库单编号, 票据编号 FROM %1 WHERE 收款凭证编号 IS NULL AND %2"
                                  " AND 非日常 = 0 AND 收费项目代号 IN (SELECT 收费项目代号 FROM 收款年月性质对应科目设置)) R"
                                  " CROSS JOIN WYZJ W WHERE W.票据入库单编号 = R.入库单编号 AND W.发票号码 = R.票据编号 GROUP BY W.ZJ_LX, %3) D"
                                  " JOIN 收款年月性质对应科目设置 S ON S.收费项目代号 = D.项目 AND S.性质 = D.性质"
                                  " JOIN 财务科目 K ON K.科目代号 = S.对应科目代号 GROUP BY S.性质, S.对应科目代号, K.科目名称, S.收费项目名称")
                       .arg(receiptLines_, onOrBefore(QStringLiteral("收款日期")), nature));

        // The other lines in one pass over the receipt lines: each line's sums under the six
        // conditions, then a voucher line of each condition by item and account, and of tax by
        // its account. A sum over no line is NULL and credits nothing.
        const QString open = unset(QStringLiteral("作废日期")) + QStringLiteral(" AND ");
        // A line without tax is all income.
        const QString net = QStringLiteral("金额 - COALESCE(税额, 0)");
        const auto sumWhen = [&](const QString& amount, const QString& condition) {
            return QStringLiteral("SUM(CASE WHEN %1%2 THEN %3 END)").arg(open, condition, amount);
        };
        QVariantList params;
        const QString methodsTaxed = inList(QStringLiteral("收款方式"), params);
        const QString methodsRefunded = inList(QStringLiteral("收款方式"), params);
        const QString methodsExchanged = inList(QStringLiteral("收款方式"), params);
        const QString sums =
            QStringList{
                sumWhen(net, onOrBefore(QStringLiteral("收款日期")) + QStringLiteral(" AND 收款凭证编号 IS NULL AND 非日常 = 1")) + QStringLiteral(" AS 收入"),
                sumWhen(QStringLiteral("-(") + net + u')', onOrBefore(QStringLiteral("退票日期")) + QStringLiteral(" AND 退票凭证编号 IS NULL"))
                    + QStringLiteral(" AS 退票"),
                sumWhen(QStringLiteral("-(") + net + u')', onOrBefore(QStringLiteral("内换日期")) + QStringLiteral(" AND 内换凭证编号 IS NULL"))
                    + QStringLiteral(" AS 内换"),
                sumWhen(QStringLiteral("税额"), onOrBefore(QStringLiteral("开票日期"))
                                                + QStringLiteral(" AND 税额凭证编号 IS NULL AND (%1 OR 预开 = 1)").arg(methodsTaxed))
                    + QStringLiteral(" AS 开票税"),
                sumWhen(QStringLiteral("-税额"), onOrBefore(QStringLiteral("退票日期")) + QStringLiteral(" AND %1 AND 退票凭证编号 IS NULL").arg(methodsRefunded))
                    + QStringLiteral(" AS 退票税"),
                sumWhen(QStringLiteral("-税额"), onOrBefore(QStringLiteral("内换日期")) + QStringLiteral(" AND %1 AND 内换凭证编号 IS NULL").arg(methodsExchanged))
                    + QStringLiteral(" AS 内换税")}
                .join(QStringLiteral(", "));
        QStringList credited;
        for (const char* column : {"收入", "退票", "内换"})
            credited << QStringLiteral("SELECT G.项目, G.科目代号, K.科目名称, SUM(G.%1) FROM G JOIN 财务科目 K ON K.科目代号 = G.科目代号"
                                       " GROUP BY G.项目, G.科目代号, K.科目名称")
                            .arg(QString::fromUtf8(column));
        for (const char* column : {"开票税", "退票税", "内换税"})
            credited << QStringLiteral("SELECT '增值税额', G.应税科目, K.科目名称, SUM(G.%1) FROM G JOIN 财务科目 K ON K.科目代号 = G.应税科目"
                                       " GROUP BY G.应税科目, K.科目名称")
                            .arg(QString::fromUtf8(column));
        db_.exec(insert
                     + QStringLiteral("WITH G AS MATERIALIZED (SELECT 项目, 科目代号, 应税科目, %1 FROM %2 GROUP BY 项目, 科目代号, 应税科目) ")
                           .arg(sums, receiptLines_)
                     + credited.join(QStringLiteral(" UNION ALL ")),
                 params);
    }

    void layOutLines(IncomeGathering& g)
    {
        std::vector<VoucherLine> lines;
        Money total;
        for (const Row& row : db_.query(QStringLiteral("SELECT 项目, 科目代号, 科目名称, ROUND(SUM(贷方金额), 4) AS 贷方金额 FROM %1"
                                                       " GROUP BY 科目名称, 项目, 科目代号 ORDER BY 科目代号, 项目, 科目名称")
                                            .arg(lines_))) {
            const auto amount = OptionalAmount(row, QStringLiteral("票据_收入凭证_"), QStringLiteral("贷方金额"));
            if (!amount || amount->isZero()) continue;
            lines.push_back({row.text(0), row.text(1), row.text(2), *amount, std::nullopt});
            total += *amount;
        }
        if (lines.empty()) return;
        g.pages = PageLines(lines);
        if (r_.fee && !r_.feeValue.isZero()) {
            const Money fee = IncomeFeeAmount(r_, total);
            // The fee line never takes the seventh slot: six or seven lines on the last page open a new one.
            const int onLast = g.pages.back().lineCount();
            if (onLast >= kVoucherPageSlots - 1) g.pages.emplace_back();
            VoucherPage& page = g.pages.back();
            page.lines[size_t(page.lineCount())] =
                VoucherLine{r_.methodName + QStringLiteral("手续费"), r_.fee->code, r_.fee->name, fee, std::nullopt};
            total += fee;
        }
        g.total = total;
    }

    // The columns of a gathered receipt that its attachment row shows.
    struct Shown {
        qint64 id = 0;
        QString bookNo, number, issued, paid, refunded, exchanged, payer, address, issuer, collector;
        QString collectionVoucher, taxVoucher;
        bool preIssued = false;
        Money amount, tax;
    };
    // Positions in kReceiptColumns: the reads are streamed and read by position, as they carry
    // every gathered receipt.
    enum Column { cId, cNumber, cBook, cIssued, cPaid, cRefunded, cExchanged, cVoided, cPayer, cAddress, cAmount,
                  cTax, cPreIssued, cIssuer, cCollector, cCollectionVoucher, cTaxVoucher, cRefundVoucher, cExchangeVoucher,
                  cReceiptColumns };
    // Where kReceiptColumns holds the columns of kVoucherReceiptColumns.
    static constexpr std::array<int, 15> kStatePositions{cId,        cBook, cNumber, cIssued, cPaid,
                                                         cRefunded,  cExchanged, cVoided, cPreIssued, cAmount,
                                                         cTax, cCollectionVoucher, cTaxVoucher, cRefundVoucher, cExchangeVoucher};
    // The row's state, read once, and the names the list shows beside it.
    static Shown shownOf(const ResultReader& r, const GatheredReceipt& state)
    {
        Shown s;
        s.id = state.id;
        s.bookNo = state.bookNo;
        s.number = state.number;
        s.issued = state.issued;
        s.paid = state.paid;
        s.refunded = state.refunded;
        s.exchanged = state.exchanged;
        s.payer = r.text(cPayer);
        s.address = r.text(cAddress);
        s.issuer = r.text(cIssuer);
        s.collector = r.text(cCollector);
        s.collectionVoucher = state.collectionVoucher;
        s.taxVoucher = state.taxVoucher;
        s.preIssued = r.value(cPreIssued).toInt() != 0;
        s.amount = state.amount.value_or(Money());
        s.tax = state.tax.value_or(Money());
        return s;
    }

    // The amounts booked now of one attachment row (columns 5 and 6 of the list).
    std::pair<Money, Money> bookedAmounts(const Shown& r, bool group) const
    {
        if (empty(r.exchanged)) {
            if (r.preIssued && (empty(r.paid) || r.paid.left(10) > day_)) return {r.tax, r.tax};
            if (!empty(r.paid) && !empty(r.taxVoucher)) return {r.amount - r.tax, Money()};
            return {r.amount, r.tax};
        }
        if (!empty(r.collectionVoucher)) return {-r.amount, -r.tax};
        if (group || r.exchanged.left(10) <= day_) return {Money(), Money()};
        return {r.amount, r.tax};
    }

    IncomeAttachmentRow attachmentRow(const Shown& r, bool group) const
    {
        IncomeAttachmentRow row;
        auto& s = row.shown;
        s.bookNo = r.bookNo;
        s.number = r.number;
        if (!empty(r.refunded)) s.number += QStringLiteral("(退票)");
        if (!empty(r.exchanged)) s.number += QStringLiteral("(换票)");
        if (r.preIssued) s.number += QStringLiteral("(预开)");
        s.payer = group ? r.payer : r.address + QLatin1Char(' ') + r.payer;
        s.issueDate = r.issued.left(10);
        std::tie(s.amount, s.tax) = bookedAmounts(r, group);
        row.income = s.amount - s.tax;
        s.issuer = r.issuer;
        s.collector = r.collector;
        s.paidDate = r.paid.left(10);
        if (!group) {
            row.id = r.id;
            row.booked = !empty(r.collectionVoucher);
            row.receiptIds = {r.id};
        }
        return row;
    }

    // The attachment rows, and every gathered receipt once, by ID.
    void readAttachments(IncomeGathering& g)
    {
        std::unordered_set<qint64> taken;
        const int gathered = expectedReceipts();
        taken.reserve(gathered);
        g.receipts.reserve(gathered);
        g.attachments.reserve(gathered);
        // Single receipts: books of a type without a fixed value, then the department's own custom formats.
        {
        ResultReader singles = db_.read(
            QStringLiteral("SELECT %1, 1 AS 半 FROM %2 A JOIN 票据入库单 B ON B.入库单编号 = A.入库单编号"
                           " WHERE B.票据类型编号 IN (SELECT 票据类型代号 FROM %3 T WHERE T.定额 <> 1)"
                           " UNION ALL SELECT %1, 2 FROM %2 A JOIN 票据自定义格式 F ON F.编号字 = A.入库单编号"
                           " WHERE F.部门编号 = ? AND F.票据管理 = 0")
                .arg(kReceiptColumns, attach_, kTypeList),
            {r_.deptCode});
        // A receipt can meet both halves, or several rows of one half's join: each half lists it
        // once, and the receipts linked on saving hold it once.
        std::unordered_set<qint64> listed;   // ID twice, plus the half
        listed.reserve(gathered);
        while (singles.next()) {
            const qint64 id = singles.value(cId).toLongLong();
            if (!listed.insert(id * 2 + (singles.value(cReceiptColumns).toInt() - 1)).second) continue;
            GatheredReceipt state = data::receipts::VoucherReceiptStateAt(singles, kStatePositions);
            g.attachments.push_back(attachmentRow(shownOf(singles, state), false));
            if (taken.insert(id).second) g.receipts.push_back(std::move(state));
        }
        }
        int count = int(g.attachments.size());
        // Fixed-value receipts of one book with the same dates, payer and state form one row; each
        // receipt counts once however often the join gives it.
        struct Group {
            Shown shown;
            QString low, high;
            std::vector<qint64> ids;
        };
        std::map<QStringList, Group> groups;
        std::vector<QStringList> order;
        // 入库单编号 … 税额凭证编号, then the five columns read after kReceiptColumns.
        const int keyColumns[] = {cBook, cIssued, cRefunded, cExchanged, cPayer, cPreIssued, cPaid, cIssuer, cCollector, cVoided,
                                  cCollectionVoucher, cTaxVoucher, cReceiptColumns, cReceiptColumns + 1, cReceiptColumns + 2,
                                  cReceiptColumns + 3, cReceiptColumns + 4};
        std::set<qint64> grouped;
        ResultReader fixed = db_.read(QStringLiteral("SELECT %1, A.作废原因, A.作废人, A.核销日期, A.核销人, A.收款方式 FROM %2 A"
                                                     " JOIN 票据入库单 B ON B.入库单编号 = A.入库单编号"
                                                     " WHERE B.票据类型编号 IN (SELECT 票据类型代号 FROM 票据类型 WHERE 定额 = 1)"
                                                     " ORDER BY A.入库单编号, A.票据编号")
                                          .arg(kReceiptColumns, attach_));
        while (fixed.next()) {
            if (!grouped.insert(fixed.value(cId).toLongLong()).second) continue;
            GatheredReceipt state = data::receipts::VoucherReceiptStateAt(fixed, kStatePositions);
            QStringList key;
            for (const int c : keyColumns) key << fixed.text(c);
            const Shown one = shownOf(fixed, state);
            if (taken.insert(state.id).second) g.receipts.push_back(std::move(state));
            auto [it, added] = groups.try_emplace(key);
            Group& grp = it->second;
            if (added) {
                grp.shown = one;
                grp.shown.amount = grp.shown.tax = Money();
                grp.low = grp.high = one.number;
                order.push_back(key);
            }
            if (ReceiptNumberLess(one.number, grp.low)) grp.low = one.number;
            if (ReceiptNumberLess(grp.high, one.number)) grp.high = one.number;
            grp.shown.amount += one.amount;
            grp.shown.tax += one.tax;
            grp.ids.push_back(one.id);
        }
        for (const QStringList& key : order) {
            Group& grp = groups[key];
            grp.shown.number = grp.low + QLatin1Char('-') + grp.high;
            IncomeAttachmentRow row = attachmentRow(grp.shown, true);
            row.count = int(grp.high.toLongLong() - grp.low.toLongLong() + 1);
            row.receiptIds = grp.ids;
            count += row.count;
            g.attachments.push_back(std::move(row));
        }
        g.attachmentCount = count;
        readUnlisted(g, taken);
    }

    // The receipts that neither list shows (of a type with no fixed value set, or another
    // department's custom format) are linked on saving all the same.
    void readUnlisted(IncomeGathering& g, std::unordered_set<qint64>& taken)
    {
        std::vector<qint64> unlisted;
        ResultReader ids = db_.read(QStringLiteral("SELECT ID FROM %1").arg(attach_));
        while (ids.next())
            if (const qint64 id = ids.value(0).toLongLong(); taken.insert(id).second) unlisted.push_back(id);
        if (!unlisted.empty())
            ForEachIdSlice(db_, unlisted, [&](const QString& idList, const QVariantList& bound) {
                ResultReader r = db_.read(QStringLiteral("SELECT %1 FROM %2 A WHERE A.ID IN (%3)")
                                              .arg(data::receipts::kVoucherReceiptColumns, attach_, idList),
                                          bound);
                std::unordered_set<qint64> once;
                while (r.next())
                    if (once.insert(r.value(0).toLongLong()).second) g.receipts.push_back(data::receipts::VoucherReceiptStateAt(r));
            });
        sortById(g.receipts);
    }

    int expectedReceipts() const { return db_.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(attach_)).toInt(); }

    // Sorted through their IDs alone: a state is large, and moving each once is cheaper than the
    // moves of a sort.
    static void sortById(std::vector<GatheredReceipt>& receipts)
    {
        std::vector<std::pair<qint64, size_t>> order;
        order.reserve(receipts.size());
        for (size_t i = 0; i < receipts.size(); ++i) order.emplace_back(receipts[i].id, i);
        std::sort(order.begin(), order.end());
        std::vector<GatheredReceipt> sorted;
        sorted.reserve(receipts.size());
        for (const auto& [id, i] : order) sorted.push_back(std::move(receipts[i]));
        receipts = std::move(sorted);
    }

    Db& db_;
    const IncomeGatheringRequest& r_;
    QString day_, nextDay_;
    QString lines_, attach_, receiptLines_;
    QStringList plainNames_;
};

} // namespace

IncomeWorkTables IncomeWorkTableNames(const QDateTime& at, const QString& userId)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]+$"));
    const QString stamp = at.toString(QStringLiteral("yyyyMMddHHmmss"))
                          + (plain.match(userId).hasMatch() ? userId : QStringLiteral("user"));
    return {QStringLiteral("票据_收入凭证_") + stamp, QStringLiteral("票据_收入凭证_附件") + stamp,
            QStringLiteral("票据_收入凭证_明细") + stamp};
}

Money IncomeFeeAmount(const IncomeGatheringRequest& r, Money linesTotal)
{
    if (r.fixedFee) return -Money::fromDecimal(r.feeValue, 2, Rounding::HalfAwayFromZero);
    return -linesTotal.times(r.feeValue, 2, Rounding::HalfAwayFromZero);
}

IncomeGathering GatherIncomeVoucher(Db& db, const IncomeGatheringRequest& request)
{
    IncomeGathering g = Gathering(db, request).run();
    g.cutOff = request.cutOff;
    return g;
}

void SetIncomeGatheringHook(std::function<void(Db&)> hook) { gatheringHook() = std::move(hook); }
