// The saved-query runner: statements stored in 自定义查询 (or typed) run read-only, their results
// shown in a grid that can be handed to the Excel export screen. No menu item opens it.
#pragma once
#include "platform/ListControls.h"
#include "platform/StatusBar.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QWidget>
#include <functional>
#include "shell/ExcelExportHandOff.h"

#include <optional>
#include <vector>

class FlexGrid;
struct ReadOnlyResult;
class QueryCancel;

class frm查询 : public QWidget {
public:
    explicit frm查询(QWidget* parent = nullptr);

    QTabWidget* SSTab1;
    ListBox* List1;
    QPlainTextEdit* Text1;
    QPushButton* cmdExecuteSQL;
    FlexGrid* Grid1;
    QPushButton* Command1;
    StatusBar* StatusBar1;

    void Form_Load();
    void List1_Click();
    void cmdExecuteSQL_Click();
    void Command1_Click();

private:
    void fillGrid(const ReadOnlyResult& result);
    std::optional<ReadOnlyResult> runWhileResponsive(const QString& statement);

    QueryCancel* running_ = nullptr;   // the run under way; "执行" stops it meanwhile

    QStringList statements_;   // parallel to List1's entries
};
