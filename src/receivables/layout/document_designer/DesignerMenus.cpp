#include "receivables/layout/ElementMenu.h"
#include "receivables/layout/document_designer/DesignerEditing.h"
#include "receivables/layout/document_designer/frm特殊单据格式设置.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

namespace notice_layout {

void DesignerEditing::buildMenus()
{
    右键 = new QMenu(&s_);
    右键->setObjectName("右键");
    编辑文字 = 右键->addAction("编辑文字", this, [this] { 编辑文字_Click(); });
    右键->addSeparator();
    设置字体 = 右键->addAction("设置字体", this, [this] { 设置字体_Click(); });
    设置类型 = 右键->addAction("设置类型", this, [this] { 设置类型_Click(); });
    设置对应项目 = 右键->addAction("设置对应项目", this, [this] { 设置对应项目_Click(); });
    右键->addSeparator();
    删除 = 右键->addAction("删除", this, [this] { 删除_Click(); });
    右键->addSeparator();
    右键->addAction(s_.Grid);
    右键->addSeparator();
    取消 = 右键->addAction("取消", this, [this] { 取消_Click(); });
    // Closing the menu without a command ends a drag too.
    connect(右键, &QMenu::aboutToHide, this, [this] { Mouse.release(); });

    格式 = new QMenu(&s_);
    格式->setObjectName("格式");
    对齐 = 格式->addMenu("对齐");
    左对齐 = 对齐->addAction("左对齐", this, [this] { align(LayoutPage::Edge::Left); });
    右对齐 = 对齐->addAction("右对齐", this, [this] { align(LayoutPage::Edge::Right); });
    上对齐 = 对齐->addAction("上对齐", this, [this] { align(LayoutPage::Edge::Top); });
    下对齐 = 对齐->addAction("下对齐", this, [this] { align(LayoutPage::Edge::Bottom); });
    // Even spacing is offered without an effect.
    相同水平距离 = 对齐->addAction("相同水平距离");
    相同垂直距离 = 对齐->addAction("相同垂直距离");
}

void DesignerEditing::prepareElementMenu(ElementKind kind)
{
    const ElementMenuStates states = MenuStatesFor(kind);
    if (states.editTextEnabled) 编辑文字->setEnabled(*states.editTextEnabled);
    if (states.setFormatEnabled) 设置类型->setEnabled(*states.setFormatEnabled);
    if (states.mapItemEnabled) 设置对应项目->setEnabled(*states.mapItemEnabled);
    if (states.mapItemVisible) 设置对应项目->setVisible(*states.mapItemVisible);
}

void DesignerEditing::编辑文字_Click()
{
    Mouse.release();
    s_.EditCaption();
}

void DesignerEditing::设置字体_Click()
{
    Mouse.release();
    if (!s_.Page.current) return;
    const ElementKey key = *s_.Page.current;
    s_.SetElementFont(key);
    // The frame follows the box the new font gives.
    s_.FocusMov(key);
}

void DesignerEditing::设置类型_Click()
{
    Mouse.release();
    const LayoutElement* e = s_.Page.current ? s_.Page.element(*s_.Page.current) : nullptr;
    if (!e) return;
    QStringList entries;
    for (int i = 0; i < s_.List5->ListCount(); ++i) entries << s_.List5->List(i);
    s_.List5->setListIndex(FormatEntryForTag(entries, e->tag));
    s_.besideCurrent(*s_.PicType);
    s_.PicType->show();
    s_.PicType->raise();
}

void DesignerEditing::设置对应项目_Click()
{
    Mouse.release();
    const LayoutElement* e = s_.Page.current ? s_.Page.element(*s_.Page.current) : nullptr;
    if (!e) return;
    std::vector<ChargeItemEntry> items;
    for (int i = 0; i < s_.List7->ListCount(); ++i) items.push_back({s_.List7->List(i), s_.List7->ItemData(i).toLongLong()});
    s_.List7->setListIndex(ChargeItemForTag(items, e->tag));
    s_.besideCurrent(*s_.PicDyXm);
    s_.PicDyXm->show();
    s_.PicDyXm->raise();
}

void DesignerEditing::删除_Click()
{
    Mouse.release();
    if (!s_.Page.current) return;
    s_.removeElement(*s_.Page.current);
    s_.showFrame(false);
    // The caption editor would edit nothing now.
    s_.Text2->hide();
}

void DesignerEditing::取消_Click() { Mouse.release(); }

void DesignerEditing::align(LayoutPage::Edge edge)
{
    if (s_.Page.selection().empty()) return;
    s_.Page.align(edge);
    for (const ElementKey& key : s_.Page.selection()) s_.showElement(key);
    Mouse.release();
}

} // namespace notice_layout
