// The notice layout designer: the page of one notice type at true size in millimetres, the tool
// panels that add elements to it, and the type's layout files. The elements live in `Page`; their
// widgets, the handles and the panels only show them. Pointer handling, the element menus and the
// page's placement in the viewport fill `Hooks`.
#pragma once
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "receivables/layout/LayoutPage.h"
#include "receivables/layout/document_designer/DesignerWidgets.h"

#include <QPointF>
#include <QWidget>
#include <array>
#include <map>
#include <memory>
#include <optional>

class QAction;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;
class QToolBar;
class QToolButton;
namespace notice_layout {
class DesignerEditing;
}

class frm特殊单据格式设置 : public QWidget {
public:
    explicit frm特殊单据格式设置(QWidget* parent = nullptr);
    ~frm特殊单据格式设置() override;

    // Toolbar keys: ZhiZhang, Caption, Line, Fields, Item, Inf, MXQD, HJ, DX, DYRQ, SAVE, PR, Change, Exit.
    QToolBar* Toolbar1;
    QLineEdit* Text5;           // "请选择单据格式 "
    QLineEdit* Text1;           // the notice type's name
    QToolButton* Command10;     // opens the type drop-down
    QToolButton* Command9;      // "选择"
    QFrame* Picture1;           // the type drop-down
    ListBox* List8;             // the notice types
    QPushButton* Command12;     // "确定"
    QPushButton* Command11;     // "关闭"

    notice_layout::DesignerViewport* PicBOX;
    notice_layout::DesignerPage* picPrint;
    QScrollBar* HScroll1;
    QScrollBar* VScroll1;

    // Floating tool panels and their controls; titles in Label10 in this order.
    notice_layout::ToolPanel* PicDanju;     // 字段
    notice_layout::ToolPanel* PicGLC;       // 管理项目
    notice_layout::ToolPanel* PicXM;        // 收费项目
    notice_layout::ToolPanel* Picture2;     // 明细项目
    notice_layout::ToolPanel* PicLine;      // 线段
    notice_layout::ToolPanel* PicType;      // 类型设置
    notice_layout::ToolPanel* PicDyXm;      // 收费项目 (the element's charge item)
    notice_layout::ToolPanel* PicTxt;       // 配置文件
    notice_layout::ToolPanel* PicZhiZhang;  // 纸张
    std::array<QLabel*, 9> Label10{};
    ListBox* List1;                         // notice data fields
    ListBox* List2;                         // office fields
    ListBox* List3;                         // meter-reading fields
    ListBox* List9;                         // detail fields
    ListBox* List4;                         // the layout's lines: "线" and the index, item data the index
    ListBox* List5;                         // print formats
    ListBox* List7;                         // charge items, item data the ID
    std::array<QPushButton*, 2> Command2{}; // 选择, 取消 of 字段
    std::array<QPushButton*, 2> Command3{}; // of 管理项目
    std::array<QPushButton*, 2> Command4{}; // of 收费项目
    QPushButton* Command14;                 // 选择 of 明细项目
    QPushButton* Command13;                 // 取消 of 明细项目
    std::array<QPushButton*, 3> Command5{}; // 划线, 删除线, 取消
    QPushButton* Command6;                  // 确定 of 类型设置
    QPushButton* Command7;                  // 确定 of PicDyXm
    QPlainTextEdit* Text4;                  // the element file as text
    std::array<QPushButton*, 2> Command8{}; // 保存, 关闭
    std::array<QLineEdit*, 2> Text3{};      // paper width 宽 and height 长, millimetres
    QPushButton* Command1;                  // 确定 of 纸张

    // On the page: the selection frame, the line handles and the caption editor.
    std::array<notice_layout::HandleWidget*, 8> PicFocus{};
    std::array<notice_layout::HandleWidget*, 3> PicPoint{};
    QLineEdit* Text2;
    StatusBar* StatusBar1;
    // "网格" of the element menu: ticked while the grid is drawn.
    QAction* Grid;

    // Designer state. CurrentElement and Selection are Page.current and Page.selection().
    notice_layout::LayoutPage Page;
    int CurrentList = -1;        // the List6 slot (0-8) of the current element's kind
    bool Dragging = false;
    float GrabX = 0;
    float GrabY = 0;
    bool LineHit = false;
    std::optional<int> PointLine; // the line the handles PicPoint stand on (PicPoint(0)'s tag)
    notice_layout::DesignerHooks Hooks;

    std::optional<notice_layout::ElementKey>& CurrentElement() { return Page.current; }
    int SelectionCount() const { return int(Page.selection().size()); }

    // Elements: the widget shows the model; every change of an element goes through showElement.
    notice_layout::ElementKey addElement(const notice_layout::LayoutElement& element);
    void removeElement(const notice_layout::ElementKey& key);
    // Places, captions and marks the element's widget and measures a label's automatic size into
    // the model; repaints the page for a line.
    void showElement(const notice_layout::ElementKey& key);
    notice_layout::ElementWidget* elementWidget(const notice_layout::ElementKey& key) const;
    // Rewrites List4's entries from the lines' register, keeping the chosen line.
    void showLineList();

    // Positions in millimetres: the page and panels in the viewport, handles on the page.
    void setPagePosition(float left, float top);
    QPointF pagePosition() const { return {pageLeft_, pageTop_}; }
    void placeInViewport(QWidget& widget, float left, float top);
    QPointF viewportPosition(const QWidget& widget) const;
    void placeOnPage(QWidget& widget, float left, float top);
    float handleWidth() const;  // a handle's side, millimetres
    void showFrame(bool shown); // PicFocus(0..7)
    void showPoints(bool shown); // PicPoint(0..2)
    // Puts a panel's top-left corner at the current element's top-right corner.
    void besideCurrent(QWidget& panel);

    // Start-up, activation and the type picker.
    void Form_Load();
    void Form_Activate();
    void Grid_Click();
    void HScroll1_Change();
    void Command10_Click();
    void Command12_Click();
    void Command11_Click();

    // The layout files.
    void SaveLayout();
    // "预览": the page as a save would write it, for a specimen notice, in a modal window.
    void PreviewLayout();
    void List8_Click();
    void 清空();
    void Command1_Click();
    void Command8_Click(int index);
    QString RawEditorType; // the type whose element file Text4 holds

    // The panels' commands.
    void Command2_Click(int index);
    void Command3_Click(int index);
    void Command4_Click(int index);
    void Command14_Click();
    void Command13_Click();
    void Command5_Click(int index);
    void Command6_Click();
    void Command7_Click();
    void Cpoint(const notice_layout::ElementKey& key);
    void FocusMov(const notice_layout::ElementKey& key);
    // Adds a line under the smallest free index and chooses it in List4.
    notice_layout::ElementKey 划线();

    // The toolbar.
    void Toolbar1_ButtonClick(const QString& key);
    QAction* toolbarButton(const QString& key) const;
    // Opens the caption editor Text2 over the current element.
    void EditCaption();
    // The font dialog for an element: its font name and size become the dialog's choice.
    void SetElementFont(const notice_layout::ElementKey& key);

    // Mouse editing and the element menus; fills Hooks.
    std::unique_ptr<notice_layout::DesignerEditing> Editing;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildToolbar();
    void buildPanels();
    // The toolbar with the picker's name box and buttons; off while the drop-down is open.
    void enableToolbar(bool enabled);
    void addFieldElement(ListBox& list, notice_layout::ElementKind kind, const QString& tag);
    void togglePanel(QWidget& panel, float left, float top);
    void showRawEditor();
    void loadType(const QString& name);
    void addToolbarElement(notice_layout::ElementKind kind);
    void makeCurrent(const notice_layout::ElementKey& key);
    void createWidget(const notice_layout::ElementKey& key);

    std::map<std::pair<int, int>, notice_layout::ElementWidget*> widgets_;
    float pageLeft_ = 0;
    float pageTop_ = 0;
};
