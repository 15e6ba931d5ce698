// The tool panels' commands: adding fields, office items, item columns, detail columns and lines,
// and recording an element's print format or charge item; with the centring and the frame.
#include "receivables/layout/document_designer/frm特殊单据格式设置.h"

#include "platform/Messages.h"
#include "receivables/layout/NoticeFieldLists.h"
#include "receivables/layout/NoticeLayoutGeometry.h"

#include <QLineEdit>

using namespace notice_layout;

// The order matters: Cpoint moves the element to the middle of the page, and FocusMov then reads
// that position for the handles. A kind without a register slot gives CurrentList -1.
void frm特殊单据格式设置::makeCurrent(const ElementKey& key)
{
    Page.current = key;
    CurrentList = RegisterSlot(key.kind).value_or(-1);
    Cpoint(key);
    FocusMov(key);
    showFrame(true);
}

// The position follows from the element's width and height, so these must be in the model before
// the call. An unknown key changes nothing.
void frm特殊单据格式设置::Cpoint(const ElementKey& key)
{
    LayoutElement* e = Page.element(key);
    if (!e) return;
    const QPointF at = CentredPosition(picPrint->widthMm(), picPrint->heightMm(), e->width, e->height);
    e->left = float(at.x());
    e->top = float(at.y());
    showElement(key);
}

void frm特殊单据格式设置::FocusMov(const ElementKey& key)
{
    const LayoutElement* e = Page.element(key);
    if (!e) return;
    const float side = handleWidth();
    const auto corners = FrameHandlePositions({e->left, e->top, e->width, e->height}, side, side);
    // Position i belongs to PicFocus(i), so the geometry function may not return more positions
    // than there are handles.
    for (size_t i = 0; i < corners.size(); ++i) placeOnPage(*PicFocus[i], float(corners[i].x()), float(corners[i].y()));
}

void frm特殊单据格式设置::besideCurrent(QWidget& panel)
{
    const LayoutElement* e = Page.current ? Page.element(*Page.current) : nullptr;
    if (!e) return;
    // Element positions count from the page's corner and panels from the viewport's, so the page's
    // own position is added. With the page at 10, the element at 20 and a width of 30, the panel
    // starts at 60.
    placeInViewport(panel, pageLeft_ + e->left + e->width, pageTop_ + e->top);
}

// With no row chosen in the list the element is still added, with an empty caption. A data field
// then asks for its print format and an item column for its charge item; the other kinds need no
// further step.
void frm特殊单据格式设置::addFieldElement(ListBox& list, ElementKind kind, const QString& tag)
{
    LayoutElement e;
    e.kind = kind;
    e.caption = list.ListIndex() >= 0 ? list.Text() : QString();
    e.fontName = kTemplateFontName;
    e.fontSize = kTemplateFontSize;
    e.tag = tag;
    // The element must be current and centred before besideCurrent can place a panel next to it.
    makeCurrent(addElement(e));
    if (kind == ElementKind::DataField) {
        besideCurrent(*PicType);
        MsgBox(QStringLiteral("请设置对应打印格式"));
        PicType->raise();
        PicType->show();
    } else if (kind == ElementKind::ItemColumn) {
        MsgBox(QStringLiteral("请设置对应的收费项目！"), vb::vbInformation, QStringLiteral("系统提示"));
        besideCurrent(*PicDyXm);
        PicDyXm->raise();
        PicDyXm->show();
    }
}

void frm特殊单据格式设置::Command2_Click(int index)
{
    if (index == 0) addFieldElement(*List1, ElementKind::DataField, QString());
    else PicDanju->hide();
}

void frm特殊单据格式设置::Command3_Click(int index)
{
    if (index == 0) addFieldElement(*List2, ElementKind::OfficeItem, QStringLiteral("T"));
    else PicGLC->hide();
}

void frm特殊单据格式设置::Command4_Click(int index)
{
    if (index == 0) addFieldElement(*List3, ElementKind::ItemColumn, QString());
    else PicXM->hide();
}

void frm特殊单据格式设置::Command14_Click() { addFieldElement(*List9, ElementKind::DetailColumn, QString()); }

void frm特殊单据格式设置::Command13_Click() { Picture2->hide(); }

// A new line starts out horizontal, as both ends lie at 3.704, and is 42.865 mm long (46.04 -
// 3.175).
ElementKey frm特殊单据格式设置::划线()
{
    LayoutElement line;
    line.kind = ElementKind::LineElement;
    line.left = 3.175f;
    line.top = 3.704f;
    line.x2 = 46.04f;
    line.y2 = 3.704f;
    const ElementKey key = addElement(line);
    // List4 needs the new entry before the loop can choose it. The search goes by item data
    // because a line that fills a gap need not stand in the last row.
    showLineList();
    for (int row = 0; row < List4->ListCount(); ++row)
        if (List4->ItemData(row).toInt() == key.index) List4->setListIndex(row);
    return key;
}

void frm特殊单据格式设置::Command5_Click(int index)
{
    if (index == 0) {
        划线();
    } else if (index == 1) {
        // Without a chosen line there is nothing to remove.
        if (List4->ListIndex() < 0) return;
        removeElement({ElementKind::LineElement, List4->ItemData(List4->ListIndex()).toInt()});
    } else {
        PicLine->hide();
    }
}

void frm特殊单据格式设置::Command6_Click()
{
    LayoutElement* e = Page.current ? Page.element(*Page.current) : nullptr;
    if (!e) return;
    // Confirming without a chosen format clears the one recorded before.
    e->tag = List5->ListIndex() >= 0 ? PrintFormatCode(List5->Text()) : QString();
    PicType->hide();
}

// The charge item is kept twice, its ID in the tag and its name after the first underscore of the
// caption. "数量" with "水费" becomes "数量_水费"; choosing "电费" next replaces the ending and gives
// "数量_电费"; confirming with no choice brings back "数量" and an empty tag.
void frm特殊单据格式设置::Command7_Click()
{
    LayoutElement* e = Page.current ? Page.element(*Page.current) : nullptr;
    if (!e) return;
    const qsizetype mark = e->caption.indexOf('_');
    if (List7->ListIndex() < 0) {
        e->tag.clear();
        if (mark >= 0) e->caption = e->caption.left(mark);
    } else {
        e->tag = QString::number(List7->ItemData(List7->ListIndex()).toLongLong());
        e->caption = (mark >= 0 ? e->caption.left(mark + 1) : e->caption + '_') + List7->Text();
    }
    // The new caption may change the label's size, which showElement measures again.
    showElement(*Page.current);
    PicDyXm->hide();
}
