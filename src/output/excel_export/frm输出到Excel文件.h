// The older grid export screen: every column of the caller's grid under a main title and a
// second title, with the cells' italic style and colours; the caller fills the boxes directly.
#pragma once
#include "platform/FlexGrid.h"
#include "platform/StatusBar.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

class frm输出到Excel文件 : public QDialog {
public:
    explicit frm输出到Excel文件(QWidget* parent = nullptr);

    // The open screen, or a new one in its design state; it is deleted when it closes.
    static frm输出到Excel文件& instance();

    QLabel* Label1[4];
    QLineEdit* Text1[4];      // path, main title, sheet name, second title
    QToolButton* Command1;    // file dialog
    FlexGrid* Grid1;          // tick row; the export takes every column whatever it shows
    QCheckBox* Check1;
    QPushButton* Command2;    // export
    QPushButton* Command3;    // close
    StatusBar* StatusBar1;

    QPointer<FlexGrid> SourceGrid;

    // Exports grid with the path, titles and sheet name in the boxes; true when saved.
    bool To_Execl(FlexGrid* grid, const QString& title, const QString& sheetName);

    void Command1_Click();
    void Grid1_Click();
    void Grid1_DblClick();
    void Command2_Click();
    void Command3_Click();
};
