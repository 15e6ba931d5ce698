// Mouse editing on the layout designer: presses, drags and the selection on the page, the line
// handles, panel drags, the caption editor, the page's place in the viewport and the two element
// menus. It fills the screen's hooks and works on the screen's state and page.
#pragma once
#include "receivables/layout/DesignerMouse.h"
#include "receivables/layout/LayoutPage.h"

#include <QObject>
#include <QPointF>
#include <array>
#include <optional>

class QAction;
class QMenu;
class frm特殊单据格式设置;

namespace notice_layout {

class DesignerEditing : public QObject {
public:
    explicit DesignerEditing(frm特殊单据格式设置& screen);
    ~DesignerEditing() override;

    DesignerMouse Mouse;

    // The element menu, opened by a right press on an element outside the selection.
    QMenu* 右键;
    QAction* 编辑文字;
    QAction* 设置字体;
    QAction* 设置类型;
    QAction* 设置对应项目;
    QAction* 删除;
    QAction* 取消;
    // The alignment menu, opened by a right press on a selected element.
    QMenu* 格式;
    QMenu* 对齐;
    QAction* 左对齐;
    QAction* 右对齐;
    QAction* 上对齐;
    QAction* 下对齐;
    QAction* 相同水平距离;
    QAction* 相同垂直距离;

    // Pointer events, as the screen's objects report them.
    void elementDown(const ElementKey& key, const DesignerPointer& p);
    void elementMove(const ElementKey& key, const DesignerPointer& p);
    void elementUp(const ElementKey& key);
    void elementMenu(const ElementKey& key, const DesignerPointer& p);
    void pageDown(const DesignerPointer& p);
    void pageClick(const DesignerPointer& p);
    void pointMove(int handle, const DesignerPointer& p);
    void panelMove(QWidget& panel, const DesignerPointer& p);

    // A line chosen in List4: its three handles stand on it and the 线段 panel closes.
    void List4_Click();
    // The caption editor: its text is the current element's caption.
    void Text2_Change();

    // The page centred in the viewport, or at its edge with a scroll bar, on each axis.
    void viewportResized();
    void pageResized();
    void VScroll1_Change();

    // The menus' commands.
    void 编辑文字_Click();
    void 设置字体_Click();
    void 设置类型_Click();
    void 设置对应项目_Click();
    void 删除_Click();
    void 取消_Click();
    void align(LayoutPage::Edge edge);

    // The menu the last right press chose, opened by the menu request that follows it.
    std::optional<DesignerMouse::Press::Menu> pendingMenu;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void installHooks();
    void syncCurrentList();
    void prepareElementMenu(ElementKind kind);
    void placePoints(const LayoutElement& line);
    float viewportWidthMm() const;
    float viewportHeightMm() const;

    frm特殊单据格式设置& s_;
    std::array<QPointF, 3> pointPositions_{}; // PicPoint(0..2), page millimetres
};

} // namespace notice_layout
