// The income-voucher screen: a department's income and transfer vouchers gathered onto the voucher
// sheet, the department's voucher list by approval state with submitting and voiding, the
// attachment list with its print and export, and a department switch for the whole program that
// every closing of the screen undoes.
#pragma once
#include "collection/income_vouchers/IncomeGathering.h"
#include "collection/income_vouchers/TransferGathering.h"
#include "collection/income_vouchers/VoucherPages.h"
#include "data/vouchers/VoucherData.h"
#include "platform/ListControls.h"
#include "platform/StatusBar.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>
#include <optional>

class FlexGrid;

// One entry of the payment-method chooser.
struct VoucherPaymentEntry {
    enum class Kind { Fee, NoFee, AllWithoutFee };
    Kind kind = Kind::NoFee;
    qint64 id = 0;
    QString name;             // the entry's text
    QString feeAccount;       // 对应科目 of a fee-bearing method
    QString feeAccountName;
    Decimal rate;             // 0 where none is stored
    QString key() const;      // "ID*account*name*1", "ID***0" or "***2"
};

class frm收入凭证 : public QWidget {
public:
    explicit frm收入凭证(QWidget* parent = nullptr);
    ~frm收入凭证() override;

    // Filter bar.
    std::array<QRadioButton*, 5> Option4{};   // 默认, 未提交审批, 审批中, 审批通过, 审批未通过
    std::array<QLineEdit*, 2> Text11{};       // start and end of the date range
    std::array<QPushButton*, 2> Command10{};  // their calendar buttons
    QPushButton* Command7;                    // 刷新
    std::array<QLabel*, 12> Label1{};         // (7) 手续费费率 / 手续费费用, (11) the legend 转帐凭证
    QWidget* Picture3;
    QPushButton* Command12;                   // 切换部门
    QPushButton* Command11;                   // 退出
    ComboBox* Combo1;                         // departments to switch to
    QCalendarWidget* MonthView1;
    FlexGrid* MSFlexGrid1;                    // the voucher list

    // The voucher sheet.
    QWidget* Picture1;
    std::array<QLabel*, 6> Label5{};          // 凭证编号, 生成日期, 收款部门, 收款方式, 交审日期, 附件数量
    std::array<QLineEdit*, 8> Text1{};        // 摘要; (7) "合计："
    std::array<QLineEdit*, 7> Text2{};        // 科目代码
    std::array<QLineEdit*, 7> Text3{};        // 科目名称
    std::array<QLineEdit*, 8> Text4{};        // 借方金额; (7) the page's debit total
    std::array<QLineEdit*, 8> Text5{};        // 贷方金额; (7) the page's credit total
    QLabel* Label3;                           // 第 n 张 共 N 张
    std::array<QLabel*, 2> Label6{};          // credit and debit grand totals
    QLabel* Label4;                           // 制单人
    std::array<QPushButton*, 4> Command1{};   // <<, <, >, >>
    FlexGrid* MSFlexGrid3;                    // 附件清单
    FlexGrid* MSFlexGrid2;                    // the page store, never shown

    // Side panel.
    QGroupBox* Frame1;
    std::array<QRadioButton*, 2> Option1{};   // 收入凭证, 转帐凭证
    ComboBox* ImageCombo1;                    // payment methods
    QDateEdit* DTPicker1;                     // 截止日期
    QLineEdit* Text6;                         // fee rate or fee amount
    QWidget* Picture2;
    QDateEdit* DTPicker2;                     // 转帐年月
    QPushButton* Command2;                    // 获取数据
    QPushButton* Command3;                    // 确定
    QPushButton* Command6;                    // 凭证打印
    QPushButton* Command9;                    // 导出附件
    QPushButton* Command8;                    // 附件打印
    QPushButton* Command4;                    // 提交审核
    QPushButton* Command5;                    // 作废
    StatusBar* StatusBar2;

    static constexpr int kPageColumns = 37;
    static constexpr int kListIdColumn = 11;

    void Form_Load();
    void Form_Activate();
    void ImageCombo1_Click();
    void Option1_Click(int index);
    void Command12_Click();
    void Combo1_Click();
    void Command11_Click();
    void Command10_Click(int index);
    void MonthView1_DateClick(const QDate& date);
    void Command2_Click();
    void Command3_Click();
    void Command6_Click();
    void MSFlexGrid1_Click();
    void Command4_Click();
    void Command5_Click();
    void Command7_Click();
    void Command8_Click();
    void Command9_Click();
    void Command1_Click(int index);

    // The sheet (what the gatherings and the display of a saved voucher fill).
    void 凭证页显示(int page);
    void 凭证清空();
    void fillPages(const std::vector<VoucherPage>& pages);
    void 凭证列表();

    // The payment-method entries in chooser order, the closing one included.
    const std::vector<VoucherPaymentEntry>& paymentEntries() const { return entries_; }
    // The last income or transfer gathering, kept for the save.
    const std::optional<IncomeGathering>& gathering() const { return gathering_; }
    const std::optional<TransferGathering>& transferGathering() const { return transfer_; }
    QString homeDeptCode() const { return mHomeDeptCode; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void 收款方式初始化();
    void 部门列表();
    void 收入凭证数据获取();
    void 收入凭证确定();
    void 转帐凭证确定();
    void 转帐凭证数据获取();
    void showSavedVoucher(const data::vouchers::AddedVoucher& saved, const QString& methodShown);
    void showGathering();
    void fillAttachments(const IncomeGathering& g);
    void fillAttachments(const std::vector<IncomeAttachmentRow>& rows, int count);
    void showListedVoucher();
    void fillListRow(int row, const data::vouchers::VoucherListRow& v);
    void restoreHomeDepartment();
    std::optional<qint64> currentVoucherId() const;
    data::vouchers::VoucherListFilter chosenFilter() const;

    std::vector<VoucherPaymentEntry> entries_;
    std::vector<VoucherPage> pages_;
    std::optional<IncomeGathering> gathering_;
    std::optional<TransferGathering> transfer_;
    QString mHomeDeptCode, mHomeDeptName;
    bool activated_ = false;
};

// The fee box lets digits, Backspace and one "." through; every other key is swallowed silently.
int VoucherFeeKeyFilter(int keyAscii, const QString& boxText);
