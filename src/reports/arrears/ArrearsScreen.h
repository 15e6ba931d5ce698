// The shared frame of the two arrears and the two prepayment screens: the estate and charge-item lists with their "全部" boxes,
// the cut-off date, the buttons and the shading labels; the run through ReportRun with the
// refusals, the progress texts in panel 7 and the hidden grid while it fills.
#pragma once
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "reports/arrears/ArrearsGrids.h"
#include "shell/ReportRun.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class FlexGrid;

namespace reports::arrears {

// The captions of Frame1 and Frame2.
struct ArrearsFrameCaptions {
    QString offices = QStringLiteral("项目列表");
    QString items = QStringLiteral("收费项目列表");
};

class ArrearsScreen : public QWidget {
public:
    ~ArrearsScreen() override;

    QGroupBox* Frame1;
    ListBox* List1;        // estates
    QCheckBox* Check1;     // 全部 of List1
    QGroupBox* Frame2;
    ListBox* List2;        // charge items
    QCheckBox* Check2;     // 全部 of List2
    QWidget* Picture1;     // the bottom bar
    std::array<QLabel*, 4> Label1{};   // (0) the date's caption; (1)-(3) the shading colours, hidden
    QDateEdit* DTPicker1;
    QCheckBox* Check3;     // 显示终止项目
    QPushButton* Command1; // 统计
    QPushButton* Command2; // 导出EXCEL
    QPushButton* Command3; // 退出
    FlexGrid* MSFlexGrid1;
    StatusBar* StatusBar1;

    void Form_Load();
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void DTPicker1_Change();
    void Command1_Click();
    virtual void Command2_Click() = 0;
    void Command3_Click();

    ReportRun& run() { return *run_; }
    // Called on the run's connection before the rows are read (tests cancel or fail a run there).
    std::function<void(Db&)> BeforeRead;
    const ArrearsShades& shades() const { return shades_; }

protected:
    ArrearsScreen(const QString& name, const QString& caption, QWidget* parent,
                  const ArrearsFrameCaptions& frames = ArrearsFrameCaptions());
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // The charge items' order at loading and after a click on Check3.
    virtual bool itemsByLengthAtLoad() const = 0;
    // Headers and widths of the cut-off date's year, the grid cut to its header row.
    virtual void setHeaders(const QDate& cutoff) = 0;
    // Reads the rows on the run's connection; writes them into the grid afterwards.
    virtual void read(Db& db, const ArrearsSelection& s) = 0;
    virtual void fill() = 0;
    // A failure of the run: panel 7's text, none to keep the last one.
    virtual QString failureText() const { return QString(); }

    QStringList entries(const ListBox& list) const;

private:
    void loadItems(bool atLoad);
    ArrearsShades shades_;
    std::unique_ptr<ReportRun> run_;
};

} // namespace reports::arrears
