// The custom receipt format designer: a department's receipt formats laid out in millimetres,
// with the page size, lines, fixed texts and data fields that plain-paper receipts print.
#pragma once
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "receipts/custom/FormatData.h"
#include "receipts/format_designer/DesignerElements.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QWidget>
#include <array>
#include <vector>

class FlexGrid;

// The settings kept for each entry of the format box, at the same index.
struct FormatSettings {
    float height = 0;      // 高
    float width = 0;       // 宽
    QString codeWord;      // 编号字
    qint16 bookManaged = 0;  // 票据管理
    qint16 copies = 0;     // 份数
};

class frm自定义票据格式设置 : public QWidget {
public:
    explicit frm自定义票据格式设置(QWidget* parent = nullptr);

    // Bottom bar.
    ComboBox* Combo2;
    QPushButton* Command9;    // 新增格式 / 取消新增
    QPushButton* Command11;   // 删除格式
    QPushButton* Command12;   // 刷新
    QPushButton* Command13;   // 保存格式
    QPushButton* Command14;   // 退出
    StatusBar* StatusBar1;

    // Left panel, its tabs and their frames.
    QWidget* Picture1;
    QTabBar* TabStrip1;
    QStackedWidget* Frames;
    QGroupBox* Frame1;
    QGroupBox* Frame2;
    QGroupBox* Frame3;
    QGroupBox* Frame4;
    QGroupBox* Frame5;
    FlexGrid* MSFlexGrid1;    // lines
    FlexGrid* MSFlexGrid2;    // fixed texts
    FlexGrid* MSFlexGrid3;    // data fields
    FlexGrid* MSFlexGrid4;    // pictures
    QLineEdit* Text1;         // cell editors
    QLineEdit* Text2;
    QLineEdit* Text8;
    QPushButton* Command15;   // … of a fixed text
    QPushButton* Command16;   // … of a data field
    ListBox* List1;           // data-field names
    QPushButton* Command1;    // 画线
    QPushButton* Command2;    // 删除线
    QPushButton* Command3;    // 添加 (text)
    QPushButton* Command4;    // 删除 (text)
    QPushButton* Command5;    // 添加 (field)
    QPushButton* Command6;    // 删除 (field)
    QPushButton* Command8;    // 添加 (picture)
    QPushButton* Command7;    // 删除 (picture)
    QLineEdit* Text3;         // page height
    QLineEdit* Text4;         // page width
    QLineEdit* Text9;         // 票据类别编号
    QLineEdit* Text10;        // 票据份数
    QCheckBox* Check2;        // 需使用票据管理
    QCheckBox* Check1;        // 显示网格
    QLineEdit* Text6;         // grid distance, rows
    QLineEdit* Text5;         // grid distance, columns
    QPushButton* Command10;   // 确定

    // Canvas area and page.
    QWidget* Picture3;
    QScrollBar* HScroll1;
    QScrollBar* VScroll1;
    designer::DesignerPageView* Picture4;
    QLineEdit* Text7;         // page editor of a fixed text's words
    // Page elements; index 0 of each set is the hidden template.
    std::vector<designer::PageLine> Line2;
    std::vector<designer::PageLabel*> Label2;
    std::vector<designer::PageLabel*> Label4;
    std::array<designer::LineHandle*, 2> Picture5{};

    std::vector<FormatSettings> mFormatSettings;
    bool mDragging = false;
    float mDragStartX = 0;
    float mDragStartY = 0;

    // Page millimetres of the page's top-left corner in the canvas area.
    double pageLeftMm() const { return pageLeft_; }
    double pageTopMm() const { return pageTop_; }

    void 纸张尺寸调整();
    void 清除格式();
    void 线列表();
    void 文字列表();
    void 内容列表();
    void 线保存();
    void 文字保存();
    void 内容保存();

    void Form_Load();
    void Combo2_Click();
    void Check1_Click();
    void TabStrip1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command9_Click();
    void Command10_Click();
    void Command12_Click();
    void Command13_Click();
    void Command14_Click();
    void Command15_Click();
    void Command16_Click();
    void MSFlexGrid1_Click();
    void MSFlexGrid2_Click();
    void MSFlexGrid3_Click();
    void Picture4_Click();
    void Text1_Enter();
    void Text2_Enter();
    void Text8_Enter();
    void Label2_DblClick(int index);
    void Text7_Change();
    void Text7_Enter();
    void List1_Click();
    void VScroll1_Change();
    void HScroll1_Change();
    // Pointer positions in twips from the element's top-left corner.
    void Label2_MouseDown(int index, int button, double x, double y);
    void Label2_MouseMove(int index, int button, double x, double y);
    void Label4_MouseDown(int index, int button, double x, double y);
    void Label4_MouseMove(int index, int button, double x, double y);
    void Label_MouseUp();
    // Pointer positions in millimetres from the handle's top-left corner.
    void Picture5_MouseDown(int index, int button, double x, double y);
    void Picture5_MouseMove(int index, int button, double x, double y);
    void Picture5_MouseUp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Kind { Line, Text, Field };
    struct KindParts;
    KindParts parts(Kind kind);

    void buildLayout();
    void placeScrollBars();
    bool newFormatMode() const;
    bool formatLoaded() const;
    qint64 chosenFormatId() const;
    void showFrame(int tab);
    void hideEditors();

    // Rows and page elements in step.
    void appendLine(const custom_receipt::FormatLine& line);
    void appendText(const custom_receipt::FormatText& text, bool captionFromRow);
    void appendField(const custom_receipt::FormatField& field);
    void applyRow(Kind kind, int row);
    void removeLastElement(Kind kind);
    custom_receipt::FormatLine lineFromRow(int row) const;
    custom_receipt::FormatText textFromRow(int row) const;
    custom_receipt::FormatField fieldFromRow(int row) const;
    void writeIds(Kind kind, const std::vector<std::optional<qint64>>& ids);
    QStringList rowCells(Kind kind, int row) const;
    void drawRow(Kind kind, int row);
    void setCell(Kind kind, int row, int col, const QString& text);

    // The first cell of the kind's list that does not hold what its column needs.
    QString rowProblem(Kind kind, int row, int col = -1, const QString& text = QString()) const;
    bool checkAllCells();

    void selectLabelRow(Kind kind);
    void commitCell(Kind kind);
    void deleteElement(Kind kind);
    void chooseFont(Kind kind);
    void startDrag(Kind kind, int index, double x, double y);
    void dragLabel(Kind kind, int index, double x, double y);

    // What the element saves gathered from the lists for the batch of "保存格式".
    // The lists' elements as loaded, typed and dragged; row r of a list is element r-1. The lists
    // are drawn from them and the saves and deletes take them.
    custom_receipt::FormatElements elements_;
    custom_receipt::FormatElements toSave_;
    int loadedIndex_ = -1;
    double pageLeft_ = 0, pageTop_ = 0;
    QSize lastAreaSize_;
};
