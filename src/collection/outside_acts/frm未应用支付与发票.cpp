/*
 * Lists outside acts that a user has to clear up by hand, and below them the journal notes of
 * answers that could not be recorded. 列出 fills both grids from acts_ and notes_, and grid row n
 * stands for element n - 1 of its list. Each command but the exit takes the chosen row, refuses it
 * if its state does not fit, asks the user, calls the data layer and lists again. For the claims,
 * the outcome that call returns decides what the user is told, because the listed copy may be out
 * of date by then.
 */
#include "collection/outside_acts/frm未应用支付与发票.h"

#include "collection/outside_acts/OutsideActRows.h"
#include "data/payments/UnappliedScanApply.h"
#include "platform/FlexGrid.h"
#include "platform/FormBuilder.h"
#include "platform/GridHelpers.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/WaitCursor.h"
#include "shell/ClaimListsReread.h"
#include "shell/Globals.h"
#include "shell/OperatorStatus.h"
#include "shell/WindowHelpers.h"

using namespace data::claims;

namespace {

const QString kTitle = QStringLiteral("未应用支付与发票");
// Column 0 is the row number; the ten after it follow the order of the cells from ActCells. A cell
// added there needs a column here and a higher kLastCol.
const QString kHeader = QStringLiteral("^序  |<类别      |<状态      |>金额        |<单号                  |<时间                 "
                                       "|<工作站          |<经办人    |<对象                      |<说明                          "
                                       "|<应答内容                                    ");
constexpr int kLastCol = 10;   // the answer's own fields too: shown whole
// Matches the four cells 列出 builds from a note: number, file, reason and text.
const QString kNotesHeader = QStringLiteral("^序  |<文件                                  |<情况                          |<内容                                        ");

void inform(const QString& text) { MsgBox(text, vb::vbInformation, kTitle); }

} // namespace

frm未应用支付与发票::frm未应用支付与发票(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm未应用支付与发票");
    setWindowTitle(kTitle);
    Label1 = named(new QLabel(QStringLiteral("已收款项未能入账、已开发票未能保存的记录，以及结果尚未确定的外部操作。"
                                             "本程序不会向服务方发出退款或作废请求：请在服务方办理后在此登记。"),
                              this),
                   "Label1");
    Label1->setWordWrap(true);
    MSFlexGrid1 = named(new FlexGrid(this), "MSFlexGrid1");
    Command1 = named(new QPushButton(QStringLiteral("登记退款或作废"), this), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("释放占用"), this), "Command2");
    Command4 = named(new QPushButton(QStringLiteral("应用该笔支付"), this), "Command4");
    Command3 = named(new QPushButton(QStringLiteral("退出"), this), "Command3");
    MSFlexGrid2 = named(new FlexGrid(this), "MSFlexGrid2");
    Command5 = named(new QPushButton(QStringLiteral("登记已处理"), this), "Command5");
    Command6 = named(new QPushButton(QStringLiteral("确认数据库已迁移"), this), "Command6");
    StatusBar1 = named(new StatusBar(this), "StatusBar1");
    AddOperatorPanels(*StatusBar1);

    form::column(this, {Label1, {MSFlexGrid1, 2}, form::row({Command4, Command1, Command2, form::stretch, Command3}), {MSFlexGrid2, 1},
                        form::row({Command5, Command6, form::stretch}), StatusBar1});
    form::setStartingSize(*this, {960, 480});

    form::onClicks({{Command1, [this] { Command1_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }},
                    {Command4, [this] { Command4_Click(); }},
                    {Command5, [this] { Command5_Click(); }},
                    {Command6, [this] { Command6_Click(); }}});
    // Hands out 列出 as a callback, so it can run without a button of this window being pressed. It
    // therefore must not depend on a command having just finished.
    ReadListsOfClaimsAgainWith(this, [this] { 列出(); });
    Form_Load();
}

// The fixed rows and headers are set before 列出 puts the first rows into the grids.
void frm未应用支付与发票::Form_Load()
{
    ShowOperator(*StatusBar1);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(0);
    MSFlexGrid1->setFormatString(kHeader);
    MSFlexGrid2->setFixedRows(1);
    MSFlexGrid2->setFixedCols(0);
    MSFlexGrid2->setFormatString(kNotesHeader);
    列出();
}

void frm未应用支付与发票::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    MaximiseWhenActive(*this);
}

void frm未应用支付与发票::列出()
{
    RunHandler(
        [this] {
            WaitCursor wait;
            // Taken before acts_ is replaced, and as a copy, so its id can still be looked up in
            // the new list. On the first call acts_ is empty and nothing is chosen.
            const std::optional<ActClaim> was = chosen();
            // The journal first: what it can record now is recorded before the claims are read.
            notes_ = AnswersForAUser(db());
            if (notes_.empty()) ClearGrid(*MSFlexGrid2);
            else
                FillGridFromQuery(*MSFlexGrid2, int(notes_.size()), [&](int i) {
                    const JournalFinding& n = notes_[size_t(i)];
                    return QStringList{QString::number(i + 1), n.file, n.why, n.text};
                });
            acts_ = outside_acts::UnsettledActs(db());
            if (acts_.empty()) {
                ClearGrid(*MSFlexGrid1);
                return;
            }
            FillGridFromQuery(*MSFlexGrid1, int(acts_.size()),
                              [&](int i) { return QStringList{QString::number(i + 1)} + outside_acts::ActCells(acts_[size_t(i)]); });
            GrowColumnWidthsToCells(*MSFlexGrid1, windowTextMeasure(*this), 90, 0, kLastCol, 1, MSFlexGrid1->rows() - 1);
            // The act chosen before stays chosen while it is listed.
            int row = 1;
            // With nothing chosen before, the loop ends at once. An act found at index 3 is put on
            // row 4; one that has left the list gives way to row 1.
            for (size_t i = 0; was && i < acts_.size(); ++i)
                if (acts_[i].id == was->id) row = int(i) + 1;
            MSFlexGrid1->setRow(row);
        },
        ErrorBox::codeAndDescription(kTitle));
}

// Row 0 is the header, so row 3 means acts_[2]. The range check also covers an empty list. The
// caller gets its own copy, which stays valid when 列出 replaces acts_ while a dialog is open.
std::optional<ActClaim> frm未应用支付与发票::chosen() const
{
    const int row = MSFlexGrid1->row();
    if (row < 1 || row > int(acts_.size())) return std::nullopt;
    return acts_[size_t(row - 1)];
}

// Records a refund or voiding that the user has already arranged with the service, together with
// the service's own number for it.
void frm未应用支付与发票::Command1_Click()
{
    const std::optional<ActClaim> act = chosen();
    // Takes a recorded answer that was not applied, or one still kept on its claim. A claim
    // without an answer has nothing to refund or void yet and belongs to Command2_Click.
    if (!act || (act->state != ActState::Unapplied && !act->carriesAnswer())) {
        inform(QStringLiteral("请先选择一条未应用的支付或发票！"));
        return;
    }
    // Money taken by scan is refunded; the other kinds of act are voided. The word is used in the
    // prompts and in the stored note.
    const QString what = act->kind == ActKind::ScanPay ? QStringLiteral("退款") : QStringLiteral("作废");
    const std::optional<QString> typed =
        InputBox(QStringLiteral("%1 %2 %3 已在服务方%4，请输入服务方的%4单号：")
                     .arg(ActKindText(act->kind), act->answerNumber, act->answerAmount ? act->answerAmount->format(2) : QString(), what),
                 kTitle);
    // Cancelling ends quietly, while an entry of blanks only gets a message, because the note is
    // of no use without a reference.
    if (!typed) return;
    const QString reference = typed->trimmed();
    if (reference.isEmpty()) {
        inform(QStringLiteral("请输入服务方的%1单号！").arg(what));
        return;
    }
    RunHandler(
        [&] {
            // For a scan payment with the reference R88, the note stored is "已退款：R88".
            switch (SettleUnapplied(db(), act->id, currentUser().gUserName, QStringLiteral("已%1：").arg(what) + reference)) {
            case SettleOutcome::Settled: break;
            // Its holder may be using it right now (a screen storing the invoice): not settled under it.
            case SettleOutcome::InFlight:
                // Read again so that the message describes the claim as it stands now, not as it
                // was listed.
                if (const std::optional<ActClaim> now = ClaimById(db(), act->id))
                    inform(QStringLiteral("该记录正由其经办窗口处理，请稍后再试：\n") + ClaimText(*now));
                break;
            case SettleOutcome::NotUnapplied: inform(QStringLiteral("该记录已由他人处理。")); break;
            }
        },
        ErrorBox::codeAndDescription(kTitle));
    // Runs after every outcome, a refusal or a reported error included, since a refusal shows that
    // the list was out of date.
    列出();
}

// Ends a claim whose result is unknown, which frees its receivables or receipts to be collected or
// invoiced again. The state is therefore tested on the listed copy, on a fresh read and once more
// by Release.
void frm未应用支付与发票::Command2_Click()
{
    const std::optional<ActClaim> act = chosen();
    if (!act || !HoldsObjects(act->state)) {
        inform(QStringLiteral("请先选择一条结果尚未确定的外部操作！"));
        return;
    }
    // An answer on the claim shows that the service did respond. Freeing the objects then could
    // lead to a second payment or invoice for them.
    if (act->carriesAnswer()) {
        inform(AnswerCarriedText(*act));
        return;
    }
    // An answer recorded meanwhile still asks for a user: it is listed unapplied, not ended.
    const auto ended = [&](const std::optional<ActClaim>& c) {
        inform(c && c->state == ActState::Unapplied ? QStringLiteral("该外部操作已有应答，已列为未应用，请重新查看。")
                                                    : QStringLiteral("该外部操作已了结。"));
    };
    RunHandler(
        [&] {
            // Read again: its holder may have answered or refreshed it since the list was read.
            const std::optional<ActClaim> now = ClaimById(db(), act->id);
            // These returns leave only the lambda, so the list is still read again at the end.
            if (!now || !HoldsObjects(now->state)) return ended(now);
            if (now->carriesAnswer()) return inform(AnswerCarriedText(*now));
            if (now->inFlight) return inform(QStringLiteral("该外部操作可能仍在进行，不能释放：\n") + ClaimText(*now));
            // The second button, No, is the default, so pressing Enter without reading does not
            // release the claim.
            if (MsgBox(QStringLiteral("请先向服务方核实该笔操作未曾完成：\n%1\n释放后其应收款或票据可再次收款或开票。释放吗？").arg(ClaimText(*now)),
                       vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2, kTitle)
                != vb::vbYes)
                return;
            // The claim can change while the question is on screen, so the outcomes repeat the
            // cases already tested above.
            switch (Release(db(), act->id, currentUser().gUserName)) {
            case ReleaseOutcome::Released: break;
            case ReleaseOutcome::NotOpen: ended(ClaimById(db(), act->id)); break;
            // An answer came in after the fresh read. The claim is read once more to show it, with
            // the earlier copy standing in if it can no longer be found.
            case ReleaseOutcome::Answered: {
                const std::optional<ActClaim> again = ClaimById(db(), act->id);
                inform(AnswerCarriedText(again ? *again : *now));
                break;
            }
            case ReleaseOutcome::InFlight: {
                const std::optional<ActClaim> again = ClaimById(db(), act->id);
                inform(QStringLiteral("该外部操作可能仍在进行，不能释放：\n") + ClaimText(again ? *again : *now));
                break;
            }
            }
        },
        ErrorBox::codeAndDescription(kTitle));
    列出();
}

void frm未应用支付与发票::Command3_Click() { UnloadWindow(*this); }

// Books a scan payment on the receivables it paid. Narrower than Command1_Click: the answer must
// be recorded as unapplied, and one merely kept on its claim is refused.
void frm未应用支付与发票::Command4_Click()
{
    const std::optional<ActClaim> act = chosen();
    if (!act || act->state != ActState::Unapplied || act->kind != ActKind::ScanPay) {
        inform(QStringLiteral("请先选择一条未应用的扫码支付！"));
        return;
    }
    if (MsgBox(QStringLiteral("将扫码支付 %1（%2）记入其所付的应收款（%3）吗？")
                   .arg(act->answerNumber, act->answerAmount ? act->answerAmount->format(2) : QString(), outside_acts::ObjectsText(act->objects)),
               vb::vbYesNo | vb::vbQuestion, kTitle)
        != vb::vbYes)
        return;
    RunHandler(
        [&] {
            const data::payments::UnappliedScanApplied applied =
                data::payments::ApplyUnappliedScanPayment(db(), act->id, currentUser().gUserName);
            // A refusal is explained from the returned result and ends the lambda, so the success
            // message below appears only for a payment that was applied.
            if (applied.outcome != data::payments::UnappliedScanApply::Applied) return inform(data::payments::UnappliedScanRefusal(applied));
            inform(QStringLiteral("已记入其所付的应收款：在前台收款处理中打开该付款人，按[收款确定]完成收款。"));
        },
        ErrorBox::codeAndDescription(kTitle));
    列出();
}

void frm未应用支付与发票::Command5_Click()
{
    const int row = MSFlexGrid2->row();
    if (row < 1 || row > int(notes_.size())) {
        inform(QStringLiteral("请先选择一条未能记录的应答！"));
        return;
    }
    // A copy, not a reference: 列出 replaces notes_, and the note is still needed after the input
    // box closes.
    const JournalFinding note = notes_[size_t(row - 1)];
    const std::optional<QString> typed =
        InputBox(QStringLiteral("应答记录文件 %1\n%2\n请输入对该笔应答的处理（如已在服务方核实、已补录或已退款）：").arg(note.file, note.why), kTitle);
    if (!typed) return;
    const QString what = typed->trimmed();
    if (what.isEmpty()) {
        inform(QStringLiteral("请输入对该笔应答的处理！"));
        return;
    }
    // The journal is set aside by its file name, with the user's name and the typed account of
    // what was done. That is why an empty entry is turned away above.
    RunHandler([&] { SetAsideAnswerJournal(note.file, currentUser().gUserName, what); }, ErrorBox::codeAndDescription(kTitle));
    列出();
}

void frm未应用支付与发票::Command6_Click()
{
    const int row = MSFlexGrid2->row();
    // Only a note with the standing Elsewhere can lead to a declared move; other notes are left to
    // Command5_Click.
    if (row < 1 || row > int(notes_.size()) || notes_[size_t(row - 1)].standing != JournalStanding::Elsewhere) {
        inform(QStringLiteral("请先选择一条本数据库在别处时记下的应答！"));
        return;
    }
    const JournalFinding note = notes_[size_t(row - 1)];
    // A copy told this would record the answers of the database it was copied from: only a user
    // who knows the database was moved says it.
    if (MsgBox(QStringLiteral("%1。\n只有本数据库是从那里整体迁来、原处已不再使用时，才能确认迁移：确认后，那里记下的应答都将记入本数据库。\n"
                              "若本数据库是副本，请选择“否”。\n本数据库是从那里迁来的吗？")
                   .arg(note.why),
               vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2, kTitle)
        != vb::vbYes)
        return;
    RunHandler([&] { DeclareDatabaseMoved(db(), note, currentUser().gUserName); }, ErrorBox::codeAndDescription(kTitle));
    // Reading the list again also goes through the journal again, so answers that can be recorded
    // after the declaration are taken in before the claims are shown.
    列出();
}
