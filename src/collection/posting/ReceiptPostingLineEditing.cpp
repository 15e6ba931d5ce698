// The receipt lines edited by hand: a line's figures recomputed from its quantity and unit price or
// from its amount, an item put on a line, and the two row buttons. The editor itself is the
// panel's; each change goes to the session as a whole line.
#include "collection/posting/ReceiptPosting.h"

#include "collection/drafts/DraftLines.h"
#include "collection/posting/LineFigures.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/NumberedError.h"
#include "platform/TypedAmount.h"
#include "platform/VbConvert.h"

namespace {

using namespace receipt_lines;
using drafts::DraftLine;

// The arithmetic's own failures as the handler box words them.
[[noreturn]] void lineEditRethrowWorded()
{
    try {
        throw;
    } catch (const NumberedError&) {
        throw;
    } catch (const std::overflow_error&) {
        throw NumberedError(6, QStringLiteral("溢出"));
    } catch (const std::domain_error&) {
        throw NumberedError(11, QStringLiteral("除数为零"));
    }
}

// A quantity or unit price typed: plain digits (any number of decimals), or nothing at all.
// False after showing `refusal` when the text is no number; a number beyond any line is an overflow.
bool lineEditFigure(const QString& refusal, const QString& text, std::optional<Decimal>& figure)
{
    if (text.trimmed().isEmpty()) {
        figure.reset();
        return true;
    }
    const std::optional<DecimalDigits> digits = DecimalDigits::parsePlain(text);
    if (!digits) {
        MsgBox(refusal, vb::vbInformation);
        return false;
    }
    const std::optional<Decimal> value = Decimal::fromDigits(*digits, Decimal::MaxScale, Rounding::HalfAwayFromZero);
    if (!value) throw std::overflow_error("number out of range");
    figure = drafts::WithTypedPlaces(*value, text);
    return true;
}

bool lineEditSetsText(DraftLine& line, int col, const QString& text)
{
    QString* field = nullptr;
    switch (col) {
    case ItemCol: field = &line.item; break;
    case SummaryCol: field = &line.summary; break;
    case UnitCol: field = &line.unit; break;
    case AccountCol: field = &line.account; break;
    case ItemCodeCol: field = &line.itemCode; break;
    case TaxAccountCol: field = &line.taxAccount; break;
    case DeviceCodeCol: field = &line.deviceItemCode; break;
    case DeviceNameCol: field = &line.deviceItemName; break;
    default: return false;
    }
    *field = text;
    return true;
}

} // namespace

PostingHalf::LineEditorStep ReceiptPosting::WriteLineCell(int line, int col, const QString& text)
{
    const auto& lines = session_.draft().lines;
    if (line < 1 || line > int(lines.size())) return {};
    // The line changes as a whole or not at all: a figure typed wrong or one that cannot be
    // computed leaves the draft as it was.
    DraftLine edited = lines[size_t(line - 1)];
    int nextLine = line, nextCol = col;
    const LineEditorStep retype{LineEditorStep::Retype};
    try {
        std::optional<Decimal> typedAmount;
        if (col == AmountCol) {
            // An amount for the receipt: two decimals at most, never letters read as 0.
            const std::optional<Money> amount = ReadTypedAmount(QStringLiteral("金额"), text);
            if (!amount) return retype;
            typedAmount = drafts::TypedAmountFigure(*amount, text);
            edited.amount = typedAmount;
        } else if (col == QuantityCol) {
            if (!lineEditFigure(TypedNumberMessage(QStringLiteral("数量"), text), text, edited.quantity)) return retype;
        } else if (col == UnitPriceCol) {
            if (!lineEditFigure(TypedAmountMessage(QStringLiteral("单价"), text, AmountFault::NotAmount), text, edited.unitPrice))
                return retype;
        } else {
            lineEditSetsText(edited, col, text);
        }
        if (edited.fromReceivables) {
            session_.setLine(line, edited);
            ShowReceiptDraft();
            return {LineEditorStep::Close};
        }
        // The figures follow the line's item at its current settings.
        const auto figures = [&](auto compute) {
            查找当前税率(edited.itemCode);
            compute(LookedUpSettings());
        };
        switch (col) {
        case QuantityCol:
            if (!edited.quantity.value_or(Decimal()).isZero() && !edited.unitPrice.value_or(Decimal()).isZero())
                figures([&](const auto& s) { drafts::FiguresFromPrice(edited, s); });
            nextCol = UnitPriceCol;
            break;
        case UnitPriceCol:
            figures([&](const auto& s) { drafts::FiguresFromPrice(edited, s); });
            nextCol = AmountCol;
            break;
        case AmountCol:
            figures([&](const auto& s) { drafts::FiguresFromAmount(edited, *typedAmount, s); });
            nextLine = line + 1;
            nextCol = SummaryCol;
            break;
        case ItemCol:
        case SummaryCol:
        case UnitCol:
            nextCol = col + 1;
            break;
        default:
            break;
        }
    } catch (...) {
        lineEditRethrowWorded();
    }
    session_.setLine(line, edited);
    ShowReceiptDraft();
    return {LineEditorStep::WalkOn, nextLine, nextCol};
}

bool ReceiptPosting::ChooseLineItem(int line, const QString& nodeKey, const QString& nodeText)
{
    const auto& lines = session_.draft().lines;
    if (nodeKey.startsWith('L') || line < 1 || line > int(lines.size())) return false;
    DraftLine chosen = lines[size_t(line - 1)];
    chosen.item = nodeText;
    chosen.itemCode = nodeKey.mid(1);
    查找当前税率(chosen.itemCode);
    chosen.account = mCurrentItemAccount;
    session_.setLine(line, chosen);
    ShowReceiptDraft();
    return true;
}

void ReceiptPosting::Command15_Click(int index, int currentLine)
{
    RunHandler([this, index, currentLine] {
        const auto& lines = session_.draft().lines;
        if (index == 0) {
            if (int(lines.size()) >= session_.receiptType().lineLimit) {
                MsgBox("税控发票只能输入" + QString::number(session_.receiptType().lineLimit) + "行数据", vb::vbOKOnly);
                return;
            }
            // A blank line is never followed by another; its item does not count.
            if (!lines.empty() && drafts::BlankBesideItem(lines.back())) return;
            session_.appendLine();
            ShowReceiptDraft();
            view_.openLineEditor(int(lines.size()), ItemCol);
            return;
        }
        if (lines.empty() || currentLine < 1) return;
        const int line = currentLine;
        if (MsgBox("您是否要删除第 " + QString::number(line) + " 数据？", vb::vbYesNo | vb::vbInformation) == vb::vbNo)
            return;
        if (lines[size_t(line - 1)].fromReceivables) {
            MsgBox("日常收费项目，不能删除数据", vb::vbOKOnly);
            return;
        }
        RemoveDraftLine(line);
        view_.closeLineEditor();
        ShowReceiptDraft();
    });
}
