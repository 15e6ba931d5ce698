// The receivable-processing screen: an estate's buildings, their households or lessees, the
// charge items, house natures and a month range, and the monthly generation over that selection.
#pragma once
#include "platform/ListControls.h"
#include "platform/StatusBar.h"
#include "receivables/NoticeDeletion.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

class FlexGrid;

class Frm应收款处理 : public QWidget {
public:
    explicit Frm应收款处理(QWidget* parent = nullptr);

    ComboBox* cobGYD;          // estates
    ComboBox* Combo2;          // the same estates, for the notice list
    QGroupBox* Frame1[3];      // buildings, owner or lessee, households
    ListBox* List1;            // buildings: item data L_ID
    QCheckBox* Check1;
    QRadioButton* Option1[2];  // 业主, 租赁户
    ListBox* List4;            // households (ZH_ID) or leases (租赁ID)
    QCheckBox* Check4;
    QGroupBox* Frame2;
    ListBox* List2;            // charge items: item data SETUPSFXM.ID
    QCheckBox* Check2;
    ListBox* List3;            // house natures: item data FWXZ_ID
    QCheckBox* Check3;
    QLineEdit* Text5[2];       // first and last month
    QPushButton* Command2;
    QLabel* labText;
    StatusBar* StatusBar1;

    // The charge items' list texts in list order.
    QStringList ItemTexts;

    void Form_Load();
    void cobGYD_Click();
    void List1_Click();
    void Option1_Click();
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void Check4_Click();
    void ShouDatatoList4();
    void Command2_Click();

    bool generating() const { return generating_; }

    // Notice printing (Frm应收款处理Notices.cpp).
    QGroupBox* Frame3;
    QCheckBox* Check8;         // only difference rows
    QCheckBox* Check5;         // merge months
    QLineEdit* Text7;          // months per merged notice
    QPushButton* CmdPrint;

    // Make the missing notices of the selection: one per household and month, or one per household
    // and group of Text7 months.
    void 按项目();
    void 按项目年月();
    void CmdPrint_Click();

    // The notice panel (Frm应收款处理NoticeList.cpp): a household's notices, their rows, and the
    // deletion of one notice or of an office's, a building's or a household's notices in a range.
    QPushButton* Command1;     // shows or hides the panel
    QWidget* Picture1;
    QPushButton* Command3;
    ComboBox* Combo3;          // buildings: item data L_ID
    ListBox* List5;            // households: item data ZH_ID
    QCheckBox* Check6;         // former households
    QLineEdit* Text6[2];       // name, number of notices
    FlexGrid* Grid2;           // notices
    FlexGrid* Grid3;           // rows of a notice
    QPushButton* Command11;
    QCheckBox* Check7;         // also delete the unpaid receivables
    QGroupBox* Frame4;
    QRadioButton* Option2[3];  // office, building, household
    QLineEdit* Text8[2];       // first and last month of the batch
    QPushButton* Command4;

    void Command1_Click();
    void Command3_Click();
    void Combo2_Click();
    void Combo3_Click();
    void List5_Click();
    void Grid2_Click();
    void Command11_Click();
    void Command4_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    QLayout* buildNoticePrintControls();
    QWidget* buildNoticePanel();
    void fillLists();
    void fillHouseholds();
    void generate();
    void setSelectAll(QCheckBox* box, ListBox* list);
    // The notice listed in Grid2's row, or none.
    const NoticeEntry* listedNotice(int row) const;

    bool suppressList4_ = false;
    bool generating_ = false;
    // Grid2's notices as listed: what a click shows and a delete deletes.
    std::vector<NoticeEntry> listedNotices_;
};
