// The office search (Text13, Command27 "定位") and the payer search (Text14, Command28 "查询"):
// each click on "下一个" goes on after the last hit; a click in the keyword box starts afresh.
#include "collection/frontdesk/PayerSearch.h"

#include "collection/frontdesk/ControlTag.h"
#include "collection/frontdesk/frm前台收款处理.h"
#include "platform/HandlerErrors.h"
#include "platform/KeyedTree.h"
#include "platform/Messages.h"

#include <QEvent>
#include <QLineEdit>

namespace {

// Runs `click` when the box is pressed with the mouse; typing or tabbing into it does not.
class DeskBoxClick : public QObject {
public:
    DeskBoxClick(QWidget* box, std::function<void()> click) : QObject(box), click_(std::move(click))
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) click_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> click_;
};

void deskSearchMessage(const QString& text) { MsgBox(text, vb::vbInformation, "系统提示"); }

} // namespace

int NextContaining(const QStringList& texts, const QString& keyword, int from)
{
    for (int position = std::max(from, 1); position <= texts.size(); ++position) {
        const QString& text = texts[position - 1];
        if (!text.isEmpty() && text.contains(keyword, Qt::CaseSensitive)) return position;
    }
    return 0;
}

void frm前台收款处理::connectSearchHandlers()
{
    connect(Command27, &QPushButton::clicked, this, [this] { Command27_Click(); });
    connect(Command28, &QPushButton::clicked, this, [this] { Command28_Click(); });
    new DeskBoxClick(Text13, [this] { Text13_Click(); });
    new DeskBoxClick(Text14, [this] { Text14_Click(); });
    // Enter in a keyword box searches as its button does.
    connect(Text13, &QLineEdit::returnPressed, this, [this] { Command27_Click(); });
    connect(Text14, &QLineEdit::returnPressed, this, [this] { Command28_Click(); });
}

void frm前台收款处理::Command27_Click()
{
    RunHandler([this] {
        if (Text13->text().isEmpty()) {
            deskSearchMessage("请输入项目关键字！");
            Text13->setFocus();
            return;
        }
        int start = SearchStartTag(Command27);
        if (Command27->text() == "定位") {
            Command27->setText("下一个");
            start = 1;
        }
        QStringList entries;
        for (int i = 0; i < Combo3->ListCount(); ++i) entries << Combo3->List(i);
        const int hit = NextContaining(entries, Text13->text(), start);
        if (hit == 0) {
            Command27->setText("定位");
            deskSearchMessage("定位结束！");
            return;
        }
        SetSearchStartTag(Command27, hit + 1);
        // The office choice runs for the hit even when that entry is already chosen.
        if (Combo3->ListIndex() == hit - 1) Combo3_Click();
        else Combo3->setListIndex(hit - 1);
    });
}

void frm前台收款处理::Text13_Click()
{
    Text13->clear();
    Command27->setText("定位");
}

void frm前台收款处理::Command28_Click()
{
    RunHandler([this] {
        if (Combo3->ListIndex() < 0 || Combo3->ListCount() == 0) {
            deskSearchMessage("请选择管理处！");
            Combo3->setFocus();
            return;
        }
        const bool households = Option3[0]->isChecked();
        KeyedTree& tree = households ? *TreeView1 : *TreeView2;
        const QString keyword = Text14->text().trimmed();
        // A hit remembered from a tree since rebuilt or of another office may lie beyond the
        // nodes there are now: the search then starts again from the first node.
        if (mPayerSearchHit > tree.nodeCount()) mPayerSearchHit = 0;
        const bool goingOn = Command28->text() != "查询" && mPayerSearchHit > 0;
        TreeNode* previous = goingOn ? tree.nodes()[size_t(mPayerSearchHit - 1)] : nullptr;

        QStringList texts;
        for (const TreeNode* node : tree.nodes()) texts << node->text();
        const int hit = NextContaining(texts, keyword, goingOn ? mPayerSearchHit + 1 : 1);
        if (previous) {
            previous->setSelected(false);
            if (tree.selectedNode() == previous) {
                tree.setSelectedNode(nullptr);
                if (households) mSession.chooseHouseholdNode(false);
            }
        }
        if (hit == 0) {
            Command28->setText("查询");
            if (mPayerSearchHit != 0) {
                mPayerSearchHit = 0;
                deskSearchMessage("查询结束！");
            } else {
                deskSearchMessage("未能定位到您所查询的收款人信息！");
            }
            return;
        }
        TreeNode* node = tree.nodes()[size_t(hit - 1)];
        tree.setSelectedNode(node);
        tree.scrollToItem(node);
        Command28->setText("下一个");
        mPayerSearchHit = hit;
        if (households) TreeView1_NodeClick(tree.selectedNode());
        else TreeView2_NodeClick(tree.selectedNode());
    });
}

void frm前台收款处理::Text14_Click()
{
    Text14->clear();
    mPayerSearchHit = 0;
    Command28->setText("查询");
}
