/*
 * Builds the receipt-type list from two tables plus one fixed entry, and answers questions about
 * it by entry text. Each text starts with a code and a blank, and the code lookups rely on that
 * shape. List order matters, since the first entry is the default choice and searches stop at the
 * first match.
 */
#include "collection/posting/ReceiptTypeEntries.h"

#include "data/reference/ReceiptTypes.h"
#include "platform/ListControls.h"
#include "platform/db/Db.h"

std::vector<ReceiptTypeEntry> ReceiptTypeEntries(Db& db, const QString& deptCode, bool opening)
{
    std::vector<ReceiptTypeEntry> entries;
    data::reference::ReceiptTypeQuery query;
    query.withoutFixedValue = true;
    query.fixedValueUnsetToo = !opening;
    // A type without numbers becomes a PrintFile entry; an empty line limit is stored as 0, which
    // ReceiptLineLimitOf turns into 200.
    for (const data::reference::ReceiptType& t : data::reference::ReceiptTypes(db, query))
        entries.push_back({t.entry(), t.withoutNumbers != 0 ? ReceiptKind::PrintFile : ReceiptKind::Numbered, t.lineLimit.value_or(0)});
    const QString formats = QStringLiteral("SELECT 编号字, 格式名称 FROM 票据自定义格式 WHERE ");
    for (const Row& r : db.query(formats + QStringLiteral("票据管理 = 1 ORDER BY ID")))
        entries.push_back({r.text("编号字") + ' ' + r.text("格式名称"), ReceiptKind::CustomFromBooks, 0});
    for (const Row& r : db.query(formats + QStringLiteral("部门编号 = ? AND 票据管理 = 0 ORDER BY ID"), {deptCode}))
        entries.push_back({r.text("编号字") + ' ' + r.text("格式名称"), ReceiptKind::CustomOwnNumbers, 0});
    // Added unconditionally, so the list is never empty even when both tables are.
    entries.push_back({QStringLiteral("不记录票据信息"), ReceiptKind::NoRecord, 0});
    return entries;
}

std::optional<int> StartingReceiptType(const std::vector<ReceiptTypeEntry>& entries, const std::optional<QString>& remembered)
{
    if (entries.empty()) return std::nullopt;
    // Nothing remembered starts on the first entry, whereas a remembered text that matches no
    // entry selects nothing.
    if (!remembered) return 0;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].text == *remembered) return int(i);
    return std::nullopt;
}

int ReceiptLineLimitOf(int lineLimit) { return lineLimit == 0 ? 200 : lineLimit; }

namespace {

bool rteIsEInvoice(const QString& entry) { return entry.contains(QStringLiteral("电子发票")); }

// "07 电子发票" gives "07"; a text without a blank comes back whole.
QString rteCode(const QString& entry) { return entry.section(QLatin1Char(' '), 0, 0); }

} // namespace

QString EInvoiceTypeCode(const ComboBox& types)
{
    for (int i = 0; i < types.ListCount(); ++i)
        if (rteIsEInvoice(types.List(i))) return rteCode(types.List(i));
    return {};
}

QString EInvoiceTypeCode(const std::vector<ReceiptTypeEntry>& entries)
{
    for (const ReceiptTypeEntry& e : entries)
        if (rteIsEInvoice(e.text)) return rteCode(e.text);
    return {};
}
