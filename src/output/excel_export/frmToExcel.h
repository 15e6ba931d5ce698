// The grid export screen: the caller hands over its grid, a title, a sheet name and a subheading
// (Tag); the user picks the workbook file and the columns, and "输出" writes the sheet.
#pragma once
#include "platform/FlexGrid.h"
#include "platform/StatusBar.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

class frmToExcel : public QDialog {
public:
    explicit frmToExcel(QWidget* parent = nullptr);

    // The open screen, or a new one in its design state; it is deleted when it closes.
    static frmToExcel& instance();

    QWidget* Picture1;
    QLabel* Label1[3];
    QLineEdit* Text1[3];      // path, title, sheet name
    QToolButton* Command1;    // file dialog
    QCheckBox* Check1;
    QToolBar* Toolbar1;       // buttons keyed "输出" and "退出"
    QFrame* Shape1;
    FlexGrid* Grid1;          // column chooser: captions, tick row
    StatusBar* StatusBar1;

    // The grid to export, read when "输出" is pressed.
    QPointer<FlexGrid> SourceGrid;
    // The subheading written to A2.
    QString Tag;

    // Makes grid the source grid, fills the chooser from it and puts the title and the sheet
    // name into their boxes. Note the order: sheet name before title.
    void Config(FlexGrid& grid, const QString& sheetName, const QString& title);
    // Exports grid with the path, title and sheet name in the boxes (the toolbar passes the same
    // texts); true when the workbook was saved. After a failure exportError() says why.
    bool To_Execl(FlexGrid* grid, const QString& title, const QString& sheetName);
    // Empty after an empty path.
    QString exportError() const { return exportError_; }

    QAction* toolbarButton(const QString& key) const;

    void Form_Load();
    void Command1_Click();
    void Grid1_Click();
    void Grid1_DblClick();
    void Toolbar1_ButtonClick(const QString& key);

private:
    QString exportError_;
};
