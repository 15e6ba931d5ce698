// The receipt exchange's confirmation for receipts recorded without printing: the tests, then the
// negative invoice, the new receipts and the mark on the old receipt in one transaction.
#include "receipts/exchange/frm票据调换处理.h"

#include "data/receipts/InternalExchange.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/VbConvert.h"
#include "receipts/LineFigures.h"
#include "shell/Globals.h"

using namespace receipt_exchange;

namespace {

void rxcNotice(const QString& text) { MsgBox(text, vb::vbInformation, "系统提示"); }

std::optional<Money> rxcMoneyOrNull(const QString& text) { return text.trimmed().isEmpty() ? std::nullopt : std::optional(vbValMoney(text)); }

} // namespace

namespace receipt_exchange {

data::receipts::ReceiptLine ReceiptLineOfCells(const NewReceiptLine& c)
{
    data::receipts::ReceiptLine l;
    l.项目 = c[0];
    l.摘要 = c[1];
    l.单位 = c[2];
    l.数量 = rxcMoneyOrNull(c[3]);
    l.单价 = rxcMoneyOrNull(c[4]);
    l.金额 = rxcMoneyOrNull(c[5]);
    l.税率 = vbValMoney(c[6]);
    l.税额 = vbValMoney(c[7]);
    l.科目代号 = c[9];
    l.应税科目 = c[10];
    l.收费项目代号 = c[11];
    l.不含税单价 = receipt_lines::LeadingDecimal(c[14]);
    l.不含税金额 = vbValMoney(c[15]);
    l.非日常 = 1;
    return l;
}

} // namespace receipt_exchange

data::receipts::ExchangeReceiptFill frm票据调换处理::exchangeFill(const QString& payer, const QString& address, const QString& account,
                                                                  const QString& taxNumber) const
{
    data::receipts::ExchangeReceiptFill f;
    f.payer = payer;
    f.address = address;
    f.account = account;
    f.taxNumber = taxNumber;
    const std::optional<QDateTime> date = parseVbDate(Text3[5]->text());
    f.issueDate = date ? date->date() : Today();
    f.deptCode = currentUser().gDeptCode;
    f.payMethod = Text3[8]->text();
    f.issuer = currentUser().gUserName;
    f.notPrinted = Check4->isChecked();
    f.householdId = Text3Tag[0];
    f.parkingRegId = Text3Tag[1];
    f.parkingSpaceId = Text3Tag[2];
    f.officeCode = Text3Tag[3];
    f.contractNo = Text3Tag[4];
    return f;
}

data::receipts::NegativeInvoiceRecord frm票据调换处理::negativeRecord(const QString& book, const QString& number) const
{
    data::receipts::NegativeInvoiceRecord n;
    n.reversedId = OldReceipt->id;
    n.reversedBook = Text3[10]->text();
    n.reversedNumber = Text3[11]->text();
    n.book = book;
    n.number = number;
    n.fill = exchangeFill(Text3[0]->text(), Text3[12]->text(), Text3[13]->text(), Text3[14]->text());
    // Quantities keep their decimals, so quantity × price still matches the amount.
    for (const OldReceiptLine& o : OldReceipt->lines) {
        data::receipts::ReceiptLine l;
        l.项目 = o.项目;
        l.摘要 = o.摘要;
        l.单位 = o.单位;
        l.数量 = Money::fromDecimal(Decimal().minus(o.数量.value_or(Decimal())), 4, Rounding::HalfAwayFromZero);
        l.单价 = o.单价.value_or(Money());
        l.金额 = -o.金额.value_or(Money());
        l.税率 = Money::fromDecimal(o.税率.value_or(Decimal()), 4, Rounding::HalfAwayFromZero);
        l.税额 = -o.税额.value_or(Money());
        l.科目代号 = o.科目代号;
        l.应税科目 = o.应税科目;
        l.收费项目代号 = o.收费项目代号;
        l.不含税单价 = o.不含税单价.value_or(Decimal());
        l.不含税金额 = -o.不含税金额.value_or(Money());
        n.fill.amount += *l.金额;
        n.fill.tax += l.税额;
        n.lines.push_back(l);
    }
    return n;
}

void frm票据调换处理::Command4_Click()
{
    if (MSFlexGrid3.empty()) {
        rxcNotice("换票票据信息尚未建立，请点击【下一张】按钮！");
        return;
    }
    if (MSFlexGrid2->rows() == 1) {
        rxcNotice("请点击【上一张】按钮，显示信票据信息！");
        return;
    }
    if (StoreTotals(MSFlexGrid3).total != vbValMoney(Text3[3]->text())) {
        rxcNotice("所换票据价税金额合计不等于原票据价税金额合计，请核对！");
        return;
    }
    if (!金额核对()) return;
    if (MsgBox("您确定新换票据的票据类型是【" + Combo4->Text() + "吗】？", vb::vbQuestion | vb::vbYesNo, "系统提示") != vb::vbYes) return;
    // Only the exchange recorded without printing is built: every piece needs its book and number.
    if (!Check4->isChecked()) return;
    for (size_t i = 0; i < MSFlexGrid3.size(); ++i) {
        const NewReceiptEntry& e = MSFlexGrid3[i];
        if (e.number.isEmpty() || e.book.isEmpty() || e.number == "<自动生成>" || e.book == "<自动生成>") {
            rxcNotice("第【" + QString::number(i + 1) + "】份票据的编号不完整，请核对");
            return;
        }
        for (size_t j = 0; j < i; ++j)
            if (MSFlexGrid3[j].book == e.book && e.number == MSFlexGrid3[j].number) {
                rxcNotice("票据编号【" + e.number + "】已经被使用，请选择其他票据编号");
                return;
            }
    }
    const bool negative = Check5->isChecked() && !LoadedReversal;
    if (negative) {
        if (Text6->text().isEmpty()) {
            rxcNotice("请选择负票编票据号！");
            return;
        }
        if (!票据核对()) return;
    }
    if (!Combo4->Text().contains("增值税")) {
        rxcNotice("请选择增值税票据类型！");
        Check5->setChecked(false);
        Check5_Click();
        return;
    }
    if (negative && Combo2->Text().contains("专用发票")) {
        rxcNotice("软件目前暂不支持【增值税专用发票】换票功能！\n请选择增值税普通发票！");
        return;
    }
    if (negative && Combo2->Text().contains("普通发票")) {
        rxcNotice("票据类型是【" + Combo4->Text().section(' ', 1) + "】，必须要打印发票！");
        return;
    }
    if (!OldReceipt) return;

    data::receipts::ReceiptExchangeRecord record;
    record.oldId = OldReceipt->id;
    if (negative) record.negative = negativeRecord(Combo3->Text(), Text6->text());
    for (const NewReceiptEntry& e : MSFlexGrid3) {
        data::receipts::ExchangeReceiptRecord r{e.book, e.number, false, exchangeFill(e.payer, e.address, e.account, e.taxNumber),
                                                Text3[10]->text(), Text3[11]->text(), {}};
        for (const NewReceiptLine& line : e.lines) {
            r.lines.push_back(ReceiptLineOfCells(line));
            r.fill.amount += r.lines.back().金额.value_or(Money());
            r.fill.tax += r.lines.back().税额;
        }
        record.receipts.push_back(std::move(r));
    }
    // The mark: this run's negative invoice, or the one that already reverses the receipt.
    if (negative) record.mark = {Combo3->Text(), Text6->text(), {}};
    else if (LoadedReversal) record.mark = {LoadedReversal->book, LoadedReversal->number, {}};
    else record.mark = {{}, {}, Today()};

    data::receipts::ReceiptExchangeResult result;
    if (!RunHandler([&] { result = data::receipts::RecordReceiptExchange(db(), record); }, ErrorBox::codeAndDescription("系统提示")))
        return;
    if (result.status == data::receipts::ReceiptExchangeStatus::NumberTaken) {
        rxcNotice("票据【" + result.book + " " + result.number + "】已被使用，换票处理失败，请核对！");
        return;
    }
    if (result.status == data::receipts::ReceiptExchangeStatus::OldTaken) {
        rxcNotice("下列票据已被换票、作废或退票，请重新选择：\n" + Text3[10]->text() + " " + Text3[11]->text());
        return;
    }
    if (TreeNode* node = TreeView1->findNode("P" + QString::number(OldReceipt->id))) TreeView1->removeNode(node);
    MSFlexGrid1->setRows(1);
    MSFlexGrid2->setRows(1);
    MSFlexGrid3.clear();
    OldReceipt.reset();
    LoadedReversal.reset();
    Label1[13]->setText("第 0 份共 0 份");
    emptyText3();
    Text3[5]->setText(Today().toString("yyyy-MM-dd"));
    rxcNotice("本次票据调换处理已成功完成！");
}
