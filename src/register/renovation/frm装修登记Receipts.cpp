// Issuing the receipts of the new charge lines: hand-written, automatic, tax-control and custom
// print, each receipt stored with its charge rows right after it was issued.
#include "data/receipts/ReceiptClaims.h"
#include "data/receipts/ReceiptData.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/VbConvert.h"
#include "register/renovation/frm装修登记.h"
#include "shell/CurrentUser.h"
#include "shell/CustomReceiptHandOff.h"
#include "shell/Globals.h"
#include "shell/PrintFileReceiptHandOff.h"
#include "shell/PrintedReceiptVoid.h"

#include <map>

// Row must be a valid index of mLines, since nothing is checked here. An empty unit price or
// amount goes out as zero, and the last flag is true only while the mark is still Print, so a line
// already Printed gives false.
renovation::NewChargeLine frm装修登记::chargeLineOf(int row) const
{
    const RenovationLineValues& line = mLines[size_t(row)];
    return {line.item, line.account, line.quantity, line.unitPrice.value.value_or(Money()),
            line.amount.value.value_or(Money()), line.receiptType, line.itemCode, line.mark == renovation::LineMark::Print};
}

// Posts all rows as one receipt and touches the lines only once the outcome is known. False means
// the post gave nothing back, which is reported as a taken receipt. If the post throws, neither
// branch runs and issuedWay survives, which is what 保存收费数据 later looks for.
bool frm装修登记::storeReceipt(const std::vector<int>& rows, renovation::ReceiptWay way, const QString& book, const QString& number)
{
    renovation::RenovationReceipt receipt{registrationId, way, book, number, currentUser().gDeptCode, Text1[5]->text(), currentUser().gUserName,
                              Today().toString(QStringLiteral("yyyy-MM-dd")), {}};
    for (int row : rows) receipt.lines.push_back(chargeLineOf(row));
    const std::optional<renovation::PostedRenovationReceipt> posted = renovation::PostRenovationReceipt(db(), receipt);
    if (!posted) {
        data::receipts::ReportTakenReceipt(book, number);
        // The lines stay new; a print screen's number is given up with its receipt.
        for (int row : rows) {
            RenovationLineValues& line = mLines[size_t(row)];
            // Only a tax-control line loses its book and number here. A hand-written number stays
            // in the line, and 自定义票据打印 puts back the values its own lines had before the print.
            if (line.issuedWay == renovation::ReceiptWay::TaxControl) {
                setLineText(row, renovation::kBookCol, QString());
                setLineText(row, renovation::kNumberCol, QString());
            }
            line.issuedWay.reset();
        }
        return false;
    }
    // Ids are matched to rows by position, so lineIds must hold one id per row in the order the
    // lines were pushed.
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = rows[i];
        RenovationLineValues& line = mLines[size_t(row)];
        // The posted book and number are shown, not the arguments: the automatic way passes an
        // empty number and learns it only from the post.
        setLineText(row, renovation::kBookCol, posted->book);
        setLineText(row, renovation::kNumberCol, posted->number);
        setStoredId(row, posted->lineIds[i]);
        // The condition reads the old mark, and the print flag below reads the mark left by
        // setMark, so these two steps cannot be swapped.
        setMark(row, line.mark == renovation::LineMark::Print ? renovation::LineMark::Printed : renovation::LineMark::Saved);
        line.printFlag = line.mark == renovation::LineMark::Printed;
        line.issuedWay.reset();
    }
    fitColumns();
    return true;
}

void frm装修登记::保存收费数据()
{
    // Lines a print screen issued whose store failed: stored now, by their receipt, without printing again.
    std::map<std::tuple<int, QString, QString>, std::vector<int>> receipts;
    // Rows count from 1 and stop before the entry row, which is not a charge line yet.
    for (int row = 1; row < entryRow(); ++row) {
        const RenovationLineValues& line = mLines[size_t(row)];
        // A line with a stored id is passed over, so calling this again does not store a receipt
        // twice.
        if (!line.issuedWay || line.storedId != 0) continue;
        // Way, book and number together identify a receipt. If rows 2 and 3 carry number 15 and
        // row 5 carries 16 of the same book and way, two receipts result: one with rows 2 and 3,
        // one with row 5.
        receipts[{int(*line.issuedWay), mLines[size_t(row)].book, mLines[size_t(row)].number}].push_back(row);
    }
    for (const auto& [key, rows] : receipts)
        storeReceipt(rows, renovation::ReceiptWay(std::get<0>(key)), std::get<1>(key), std::get<2>(key));
}

// Checks everything first, then stores receipts left over from an earlier failure, then issues the
// new groups one by one. A message about a missing number or a refused figure therefore comes
// before anything is printed or stored.
void frm装修登记::Command9_Click()
{
    if (registrationId <= 0) return;
    RunHandler([this] {
        mPrintLines.clear();
        std::vector<renovation::IssueLine> lines;
        for (int row = 1; row < entryRow(); ++row) {
            const RenovationLineValues& line = mLines[size_t(row)];
            // The last value tells the grouping that a receipt was already issued for this line
            // and only its storing is open.
            lines.push_back({row, line.mark, mLines[size_t(row)].receiptType, mLines[size_t(row)].book,
                             mLines[size_t(row)].number, line.issuedWay.has_value()});
        }
        const renovation::Grouping grouping = renovation::GroupReceiptLines(lines);
        if (grouping.missingNumberRow > 0) {
            MsgBox(QStringLiteral("请输入票据编号"));
            return;
        }
        // All groups are checked before the first is issued; otherwise a refused figure in the
        // last group would stop the run with earlier receipts already out.
        for (const renovation::ReceiptGroup& group : grouping.groups)
            for (int row : group.rows)
                if (figureRefused(row, 4, false) || figureRefused(row, 5, true)) return;
        // The grouping above was taken while issuedWay still marked these lines. Storing clears
        // that mark, so grouping after this call would work from different input.
        保存收费数据();
        for (const renovation::ReceiptGroup& group : renovation::IssueOrder(grouping)) {
            if (group.kind == renovation::IssueKind::Print && !group.custom)
                票据打印(group.rows);
            else if (group.kind == renovation::IssueKind::Print) {
                // A false answer ends the run, so the remaining groups stay unissued until the
                // next click.
                if (!自定义票据打印(group.rows, group.receiptType)) return;
            } else if (group.kind == renovation::IssueKind::Automatic)
                自定义票据处理(group.rows);
            else
                票据处理(group.rows);
        }
    });
}

// Prints through the tax-control screen, one screen for each batch that fits on a receipt, and
// stores each batch before the next is shown. mPrintLines holds the lines of the whole group, not
// of one batch.
void frm装修登记::票据打印(const std::vector<int>& rows)
{
    if (rows.empty()) return;
    mPrintLines.clear();
    for (int row : rows) {
        const renovation::NewChargeLine l = chargeLineOf(row);
        mPrintLines.push_back({0, l.item, mLines[size_t(row)].taxNumbered, l.quantity, l.unitPrice, l.amount, l.receiptType, l.itemCode});
    }
    const QString type = mPrintLines.front().receiptType;
    // The type is a code, a space and a name: "03 ABC D" gives the code "03" here and the name
    // "ABC D" for the print screen below.
    const QString code = type.section(' ', 0, 0);
    // Two levels of optional: an empty outer one means no print setup was found and ends the
    // printing, while an empty inner one is left to LinesPerReceipt to settle.
    const std::optional<std::optional<int>> machine = renovation::MachineLinesOf(db(), currentUser().gDeptCode, code);
    if (!machine) {
        MsgBox(QStringLiteral("未设置打印系统，无法打印票据"));
        return;
    }
    for (const std::vector<int>& batch : renovation::ReceiptBatches(rows, renovation::LinesPerReceipt(*machine))) {
        if (!ShowPrintFileReceipt) return;
        const PrintFileReceipt answer = ShowPrintFileReceipt({Text1[5]->text(), code, type.section(' ', 1)});
        // A batch that was not printed keeps its lines as they were, and the next batch is still
        // offered.
        if (!answer.printed()) continue;
        // The number goes into the lines before the store is tried. If the store throws, they
        // still carry the printed receipt and can be stored later without a second print.
        for (int row : batch) {
            setLineText(row, renovation::kBookCol, answer.book);
            setLineText(row, renovation::kNumberCol, answer.number);
            mLines[size_t(row)].issuedWay = renovation::ReceiptWay::TaxControl;
        }
        storeReceipt(batch, renovation::ReceiptWay::TaxControl, answer.book, answer.number);
    }
}

// The result says whether the caller may go on with further groups, not whether a receipt was
// stored: it is also true when nothing was printed or the number was taken.
bool frm装修登记::自定义票据打印(const std::vector<int>& rows, const QString& receiptType)
{
    if (rows.empty() || !ShowCustomReceiptPrint) return true;
    RenovationReceiptValues values;
    values.formatName = receiptType;
    values.payer = Text1[5]->text();
    for (int row : rows) {
        const renovation::NewChargeLine l = chargeLineOf(row);
        data::receipts::ReceiptLine line;
        line.项目 = l.item;
        line.数量 = Money::fromDecimal(l.quantity, Money::Decimals, Rounding::HalfAwayFromZero);
        line.单价 = l.unitPrice;
        line.金额 = l.amount;
        line.收费项目代号 = l.itemCode;
        values.lines.push_back(line);
    }
    const CustomReceiptOutcome answer = ShowCustomReceiptPrint({QString(), values});
    if (!answer.printed() || answer.book.isEmpty()) return true;
    // Keeps each row's earlier book and number in the order of rows, so the loop at the end can
    // put them back by index.
    std::vector<std::pair<QString, QString>> picked;
    for (int row : rows) {
        picked.emplace_back(mLines[size_t(row)].book, mLines[size_t(row)].number);
        setLineText(row, renovation::kBookCol, answer.book);
        setLineText(row, renovation::kNumberCol, answer.number);
        mLines[size_t(row)].issuedWay = renovation::ReceiptWay::Custom;
    }
    bool stored = false;
    // The inner handler keeps a failure inside this method. Without it the voiding and the
    // restoring below would be skipped.
    const bool ran = RunHandler([&] { stored = storeReceipt(rows, renovation::ReceiptWay::Custom, answer.book, answer.number); });
    if (stored) return true;
    // The print screen stored the receipt issued: without its charge rows it stands for nothing,
    // so it is voided and the lines wait for a print again.
    VoidPrintedReceiptAndTell(answer.book, answer.number);
    // After a throw issuedWay is still set; clearing it keeps 保存收费数据 from storing the voided
    // receipt.
    for (size_t i = 0; i < rows.size(); ++i) {
        setLineText(rows[i], renovation::kBookCol, picked[i].first);
        setLineText(rows[i], renovation::kNumberCol, picked[i].second);
        mLines[size_t(rows[i])].issuedWay.reset();
    }
    return ran;
}

void frm装修登记::自定义票据处理(const std::vector<int>& rows)
{
    if (rows.empty()) return;
    // The book comes from the last row of the group, and the empty number is filled in from the
    // posted receipt.
    storeReceipt(rows, renovation::ReceiptWay::Automatic, mLines[size_t(rows.back())].book, QString());
}

void frm装修登记::票据处理(const std::vector<int>& rows)
{
    if (rows.empty()) return;
    // The first row's book and number stand for the whole group, so its rows must share them.
    storeReceipt(rows, renovation::ReceiptWay::HandWritten, mLines[size_t(rows.front())].book,
                 mLines[size_t(rows.front())].number);
}

// Builds one consumption record for each line still marked NotPrinted or Print and hands them over
// in a single call. Each record's head amount is that line's own amount, not a sum over lines with
// the same number.
void frm装修登记::票据消耗()
{
    std::vector<data::receipts::ReceiptConsumption> lines;
    const std::optional<QDateTime> registered = parseVbDate(Text1[0]->text());
    // Text that cannot be read as a date is passed on as it was typed.
    const QString date = registered ? registered->date().toString(QStringLiteral("yyyy-MM-dd")) : Text1[0]->text();
    for (int row = 1; row < entryRow(); ++row) {
        const renovation::LineMark mark = markOf(row);
        if (mark != renovation::LineMark::NotPrinted && mark != renovation::LineMark::Print) continue;
        const renovation::NewChargeLine l = chargeLineOf(row);
        data::receipts::ReceiptConsumption c;
        c.bookNo = mLines[size_t(row)].book;
        c.number = mLines[size_t(row)].number;
        c.issue.amount = l.amount;
        c.issue.issueDate = date;
        c.issue.payDate = date;
        c.issue.payer = Text1[2]->text();
        c.issue.issuer = currentUser().gUserName;
        c.issue.deptCode = currentUser().gDeptCode;
        c.issue.payMethod = QStringLiteral("现金");
        c.line.项目 = l.item;
        c.line.收费项目代号 = l.itemCode;
        c.line.数量 = Money::fromDecimal(l.quantity, Money::Decimals, Rounding::HalfAwayFromZero);
        c.line.单价 = l.unitPrice;
        c.line.金额 = l.amount;
        c.line.科目代号 = l.account;
        c.line.非日常 = 1;
        lines.push_back(c);
    }
    RunHandler([&] { data::receipts::ConsumeReceipts(db(), lines); });
}

// Puts the line at the index equal to its grid row. The resize also cuts entries above that row:
// adding row 2 after row 5 leaves entries 0 to 2, so rows belong in ascending order.
void frm装修登记::添加票据信息(int row)
{
    if (row < 0) return;
    mPrintLines.resize(size_t(row) + 1);
    const FlexGrid& g = *MSFlexGrid1;
    // A row outside the grid or mLines gets a blank entry that carries only its row number.
    if (row >= g.rows() || size_t(row) >= mLines.size()) {
        mPrintLines[size_t(row)] = {};
        mPrintLines[size_t(row)].row = row;
        return;
    }
    const renovation::NewChargeLine l = chargeLineOf(row);
    mPrintLines[size_t(row)] = {row, l.item, mLines[size_t(row)].taxNumbered, l.quantity, l.unitPrice, l.amount, l.receiptType, l.itemCode};
}
