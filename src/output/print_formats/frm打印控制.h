// The print-control screen: prints the caller's documents in a user print format of the user's
// department for the caller's window. The caller names its window and hands over one pair of
// conditions (header query, list query) per document, then shows the screen modally.
#pragma once
#include "output/print_formats/PrintEngine.h"
#include "output/print_formats/PrintFormatData.h"
#include "platform/ListControls.h"
#include "platform/canvas/ImageCanvas.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// One document to print: the conditions of its header query and of its list query.
struct PrintDocumentConditions {
    PrintCondition header;
    PrintCondition list;
};

class frm打印控制 : public QDialog {
public:
    explicit frm打印控制(QWidget* parent = nullptr);

    QLabel* Label1[3];
    QLineEdit* Text1;           // the printer's name
    QPushButton* Command1;      // printer set-up
    ComboBox* Combo1;           // the formats found
    QRadioButton* Option1[2];   // 纵向, 横向
    QPushButton* Command2;      // 打印
    QPushButton* Command3;      // 取消
    ImageCanvas Picture12;      // drawing surface of picture items

    // The caller's window name (matched within 窗体名称) and its documents, in print order.
    QString Tag;
    std::vector<PrintDocumentConditions> Documents;
    void prepare(const QString& windowName, std::vector<PrintDocumentConditions> documents);

    std::vector<PrintFormat> Formats;   // by position in Combo1
    std::vector<PrintItem> Items;       // of the chosen format

    void 获取自定义打印格式();
    void 读取格式详细(qint32 formatId);
    void 显示图片(const QString& picture, float width, float height);
    // Prints one document in the chosen format; false when its header query found no row.
    bool 打印(const PrintCondition& condition, const PrintCondition& listCondition);

    void Combo1_Click();
    void Option1_Click(int index);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showOrientation();
    bool formatsLoaded_ = false;
};
