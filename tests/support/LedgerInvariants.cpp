#include "LedgerInvariants.h"

#include "platform/Money.h"
#include "platform/db/Db.h"

#include <QHash>
#include <algorithm>
#include <QSet>
#include <map>
#include <optional>

namespace {

struct Receipt {
    qint64 id = 0;
    QString book, number;
    bool issued = false, voided = false;
    bool counted = false;   // what the daily report counts: not refunded, not exchanged internally
    std::optional<Money> amount;
    QString method, paidOn;
    std::optional<qint64> serial;
    Money lines, receivableLines, receivablesPaid;
    int lineCount = 0, receivableLineCount = 0;
    Money unmarkedLines;   // 非日常 Null: older rows and renovation receipts, from receivables or not
    int unmarkedLineCount = 0;
    // Receivable lines by item: gross and net, for the deposits booked at their net amount.
    QHash<QString, std::pair<Money, Money>> receivableLinesByItem;
};

struct Receivable {
    qint64 id = 0;
    Money amount;
    bool paid = false;
    QString method, number, book, order, item;
    bool deposit = false;
};

QString key(const QString& book, const QString& number) { return book + u'\x1f' + number; }

Money amountOf(const Row& r, const QString& column) { return Money::fromVariant(r.value(column)).value_or(Money()); }

QString receiptName(const Receipt& r) { return QStringLiteral("票据 %1 %2 (ID %3)").arg(r.book, r.number).arg(r.id); }

// 微信 or 支付宝, as the front desk tells a scan method's channel; empty for any other method.
QString channelOf(const QString& method)
{
    if (method.contains(QStringLiteral("微信"))) return QStringLiteral("微信");
    if (method.contains(QStringLiteral("支付宝"))) return QStringLiteral("支付宝");
    return QString();
}

bool hasTable(Db& db, const QString& table)
{
    try {
        db.query(QStringLiteral("SELECT 1 FROM %1 WHERE 1 = 0").arg(table));
        return true;
    } catch (const DbError&) {
        return false;
    }
}

} // namespace

QStringList LedgerViolations(Db& db)
{
    QStringList faults;
    std::map<qint64, Receipt> receipts;
    QHash<QString, qint64> byNumber;
    for (const Row& r : db.query(QStringLiteral("SELECT ID, 入库单编号, 票据编号, 开票日期, 作废日期, 金额, 收款方式, 收款日期, 流水号, 退票日期, 内换日期, 内换票据编号 FROM 票据"))) {
        Receipt p;
        p.id = r.toLongLong(QStringLiteral("ID"));
        p.book = r.text(QStringLiteral("入库单编号"));
        p.number = r.text(QStringLiteral("票据编号"));
        p.issued = !r.text(QStringLiteral("开票日期")).isEmpty();
        p.voided = !r.text(QStringLiteral("作废日期")).isEmpty();
        p.counted = r.text(QStringLiteral("退票日期")).isEmpty()
                    && (r.text(QStringLiteral("内换日期")).isEmpty() || r.text(QStringLiteral("内换票据编号")).isEmpty());
        p.amount = Money::fromVariant(r.value(QStringLiteral("金额")));
        p.method = r.text(QStringLiteral("收款方式"));
        p.paidOn = r.text(QStringLiteral("收款日期")).left(10);
        if (!r.isNull(QStringLiteral("流水号"))) p.serial = r.toLongLong(QStringLiteral("流水号"));
        const QString k = key(p.book, p.number);
        if (byNumber.contains(k)) faults << QStringLiteral("%1 is held twice (IDs %2 and %3)").arg(receiptName(p)).arg(byNumber.value(k)).arg(p.id);
        byNumber.insert(k, p.id);
        receipts.emplace(p.id, p);
    }
    auto receiptOf = [&](const QString& book, const QString& number) -> Receipt* {
        const auto id = byNumber.constFind(key(book, number));
        return id == byNumber.constEnd() ? nullptr : &receipts.at(*id);
    };

    for (const Row& r : db.query(QStringLiteral("SELECT 票据ID, 入库单编号, 票据编号, 金额, 不含税金额, 非日常, 收费项目代号 FROM 票据开票数据"))) {
        Receipt* p = nullptr;
        if (!r.isNull(QStringLiteral("票据ID"))) {
            const auto it = receipts.find(r.toLongLong(QStringLiteral("票据ID")));
            if (it != receipts.end()) p = &it->second;
        } else {
            p = receiptOf(r.text(QStringLiteral("入库单编号")), r.text(QStringLiteral("票据编号")));
        }
        if (!p) continue;   // lines of a receipt row deleted with its book
        const Money amount = amountOf(r, QStringLiteral("金额"));
        p->lines += amount;
        ++p->lineCount;
        // 0: made from receivables; 1: other items, pays none; Null: either.
        if (r.isNull(QStringLiteral("非日常"))) {
            p->unmarkedLines += amount;
            ++p->unmarkedLineCount;
        } else if (r.toInt(QStringLiteral("非日常")) == 0) {
            p->receivableLines += amount;
            ++p->receivableLineCount;
            auto& byItem = p->receivableLinesByItem[r.text(QStringLiteral("收费项目代号"))];
            byItem.first += amount;
            byItem.second += amountOf(r, QStringLiteral("不含税金额"));
        }
    }

    std::vector<Receivable> receivables;
    for (const Row& r : db.query(QStringLiteral("SELECT ZJ_ID, ZJ_JE, ZJ_SKRQ, 收款方式, 发票号码, 票据入库单编号, 交易订单号, ZJ_LX, 备注 FROM WYZJ"
                                                " WHERE ZJ_SKRQ IS NOT NULL OR 发票号码 IS NOT NULL OR 交易订单号 IS NOT NULL"))) {
        Receivable w;
        w.id = r.toLongLong(QStringLiteral("ZJ_ID"));
        w.amount = amountOf(r, QStringLiteral("ZJ_JE"));
        w.paid = !r.text(QStringLiteral("ZJ_SKRQ")).isEmpty();
        w.method = r.text(QStringLiteral("收款方式"));
        w.number = r.text(QStringLiteral("发票号码"));
        w.book = r.text(QStringLiteral("票据入库单编号"));
        w.order = r.text(QStringLiteral("交易订单号"));
        w.item = r.text(QStringLiteral("ZJ_LX"));
        w.deposit = r.text(QStringLiteral("备注")) == QStringLiteral("押金收款");
        receivables.push_back(w);
    }

    // Receivables and the receipts they point to.
    for (const Receivable& w : receivables) {
        // Paid without a receipt record: no number, a number typed without a book, or the mark of
        // a settlement under 无票据管理.
        if (w.number.isEmpty() || w.book.isEmpty() || w.book == QStringLiteral("无票据管理(联网开票)")) continue;
        Receipt* p = receiptOf(w.book, w.number);
        const QString name = QStringLiteral("WYZJ %1 (receipt %2 %3)").arg(w.id).arg(w.book, w.number);
        // An unpaid row may name a receipt by hand (a manual correction) or one pre-issued and voided
        // since: only money taken must be on a live receipt.
        if (!p) {
            if (w.paid) faults << name + QStringLiteral(": the receipt does not exist");
            continue;
        }
        if (w.paid && p->voided) faults << name + QStringLiteral(": the receipt is void");
        if (w.paid && !p->issued) faults << name + QStringLiteral(": the receipt is not issued");
        // A final settlement leaves a collected row's method as it was (none): the receipt holds it.
        if (!w.method.isEmpty() && !p->method.isEmpty() && w.method != p->method)
            faults << name + QStringLiteral(": paid by %1, the receipt says %2").arg(w.method, p->method);
        // A deposit is booked at its line's amount without tax.
        const auto line = p->receivableLinesByItem.constFind(w.item);
        const bool netDeposit = w.deposit && line != p->receivableLinesByItem.constEnd() && line->second == w.amount;
        p->receivablesPaid += netDeposit ? line->first : w.amount;
    }

    for (const auto& [id, p] : receipts) {
        if (!p.issued || p.voided) continue;
        const QString name = receiptName(p);
        if (!p.amount) faults << name + QStringLiteral(": issued without an amount");
        else if (p.amount->isZero()) faults << name + QStringLiteral(": issued for 0.00");
        else if (*p.amount != p.lines)
            faults << name + QStringLiteral(": 金额 %1, its %2 lines sum to %3").arg(p.amount->toString()).arg(p.lineCount).arg(p.lines.toString());
        // A line of several receivables is rounded to the cent.
        const auto near = [&](Money lines, int count) {
            return (lines - p.receivablesPaid).abs() <= Money::fromRaw(50) * qint64(std::max(1, count));
        };
        if (p.counted && !near(p.receivableLines, p.receivableLineCount)
            && !(p.unmarkedLineCount > 0
                 && near(p.receivableLines + p.unmarkedLines, p.receivableLineCount + p.unmarkedLineCount)))
            faults << name + QStringLiteral(": receivable lines of %1 on %2, receivables paid by it %3")
                                 .arg(p.receivableLines.toString(), p.paidOn, p.receivablesPaid.toString());
    }

    // Orders: a scan order's receivables are posted together, under its channel, to its amount.
    struct Order {
        QString channel;
        Money received;
        bool scan = false;
    };
    QHash<QString, Order> orders;
    if (hasTable(db, QStringLiteral("微信交易记录")))
        for (const Row& r : db.query(QStringLiteral("SELECT 交易单号, 类型, 实收金额 FROM 微信交易记录")))
            orders.insert(r.text(0), {channelOf(r.text(1)), amountOf(r, QStringLiteral("实收金额")), true});
    struct OrderRows {
        int paid = 0, open = 0;
        Money amount;
        QSet<QString> methods;
    };
    std::map<QString, OrderRows> rowsOfOrder;
    for (const Receivable& w : receivables) {
        if (w.order.isEmpty()) continue;
        OrderRows& o = rowsOfOrder[w.order];
        (w.paid ? o.paid : o.open) += 1;
        o.amount += w.amount;
        if (w.paid) o.methods.insert(w.method);
        const auto order = orders.constFind(w.order);
        if (w.paid && order != orders.constEnd() && channelOf(w.method) != order->channel)
            faults << QStringLiteral("WYZJ %1 of scan order %2 paid by %3").arg(w.id).arg(w.order, w.method);
    }
    for (const auto& [number, o] : rowsOfOrder) {
        const auto order = orders.constFind(number);
        if (order == orders.constEnd()) {
            // The online platform writes the order, its time and its method together.
            if (o.open > 0) faults << QStringLiteral("online order %1 has %2 unpaid receivables").arg(number).arg(o.open);
            if (o.methods.size() > 1) faults << QStringLiteral("online order %1 paid by several methods").arg(number);
            continue;
        }
        if (o.paid > 0 && o.open > 0)
            faults << QStringLiteral("scan order %1: %2 receivables posted, %3 still open").arg(number).arg(o.paid).arg(o.open);
        if (o.paid > 0 && o.amount != order->received)
            faults << QStringLiteral("scan order %1 took %2, its receivables come to %3").arg(number, order->received.toString(), o.amount.toString());
    }

    // A custom-numbered book counts its serials from 1 without gaps; a void keeps its number.
    QSet<QString> prefixes;
    if (hasTable(db, QStringLiteral("票据自定义格式")))
        for (const Row& r : db.query(QStringLiteral("SELECT DISTINCT 编号字 FROM 票据自定义格式 WHERE 编号字 IS NOT NULL")))
            prefixes.insert(r.text(0));
    std::map<QString, QSet<qint64>> serials;
    for (const auto& [id, p] : receipts)
        if (prefixes.contains(p.book) && p.serial) serials[p.book].insert(*p.serial);
    for (const auto& [book, taken] : serials) {
        const qint64 last = *std::max_element(taken.begin(), taken.end());
        for (qint64 s = 1; s <= last; ++s)
            if (!taken.contains(s)) {
                faults << QStringLiteral("custom-numbered book %1 misses serial %2 of %3").arg(book).arg(s).arg(last);
                break;
            }
    }
    return faults;
}
