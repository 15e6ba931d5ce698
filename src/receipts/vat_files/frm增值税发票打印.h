// Issues one VAT invoice through the tax-control program's files: writes the import file,
// waits for the result file, locates the blank receipt the invoice used, voids receipts the
// program skipped and hands the receipt back to the opener. Modal.
#pragma once
#include "data/claims/ClaimHold.h"
#include "platform/ListControls.h"
#include "receipts/vat_files/SimulatedTaxProgram.h"
#include "receipts/vat_files/VatFileInvoice.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <optional>

class FlexGrid;

class frm增值税发票打印 : public QDialog {
public:
    explicit frm增值税发票打印(QWidget* parent = nullptr);
    ~frm增值税发票打印() override;

    void prepare(const vat_files::VatFileInvoicePreparation& preparation);
    // Set by 打印完成 in the four modes of an opener; empty otherwise.
    const std::optional<vat_files::VatFileInvoiceOutcome>& outcome() const { return outcome_; }

    std::array<QLabel*, 11> Label1;
    QString SavedVatType;                  // the entry of "ZPDYPJLX.INI"
    ComboBox* Combo1;                      // receipt types
    FlexGrid* MSFlexGrid2;                 // buyer
    FlexGrid* MSFlexGrid1;                 // invoice lines
    QLineEdit* Text2;                      // goods-code version
    QPushButton* Command8;                 // 保存
    QPushButton* Command1;                 // 批量导出文件
    QPushButton* Command5;                 // 手动导出文件
    QPushButton* Command3;                 // 取消打印

    QGroupBox* Picture1;                   // locating panel
    ComboBox* Combo2;                      // books
    QLineEdit* Text1;                      // receipt number
    qint64 Text1Tag = 0;                   // the located receipt's ID
    ListBox* List1;                        // void candidates
    QPushButton* Command4;                 // 标志为废票
    QPushButton* Command6;                 // 导出成功
    QPushButton* Command7;                 // 导出失败
    QPushButton* Command2;                 // 打印完成

    QString mExportFolder;
    QString mResultFolder;
    QString mBackupFolder;
    QString mManualFolder;
    QString mDocumentNo;

    bool 建立接口文件(bool manual);
    void 解析回写文件();
    void 票据定位();
    void 票据类型列表();
    void 待作废票据列表();
    void 可用票据簿列表();

    void Combo1_Click();
    void Command1_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command4_Click();
    void Command2_Click();
    void Command3_Click();
    void Command8_Click();
    // The export's claim (0 before the first export) and whether this window keeps it in flight.
    qint64 claimId() const { return claimId_; }
    bool keepsClaimInFlight() const { return hold_ && hold_->beating(); }

    // The window stops waiting: its claim's heartbeat ends.
    void done(int result) override;

private:
    void buildControls();
    void Form_Load();
    QString estateCode() const;
    bool readFolders(bool manual);
    bool numberReady();
    // Records what the invoice is for before its import file is written; false, with the notice,
    // when another invoice under way or left unstored names the same.
    bool claimExport();
    QString resultPath() const;
    // Reads the document's result file and records what it says; false when it says nothing was
    // issued (its claim then ends; told unless an export follows at once).
    bool answerResult(bool beforeExport);
    void setExportButtons(bool enabled);
    void showPanel();

    QString mode_;
    QString officeText_;
    std::optional<vat_files::VatFileInvoiceOutcome> outcome_;
    data::receipts::ExportPurpose purpose_;
    qint64 claimId_ = 0;
    // Keeps the claim in flight while the window waits (at 打印完成); an exchange's outcome shares it.
    std::shared_ptr<data::claims::ClaimHold> hold_;
    std::unique_ptr<vat_files::SimulatedTaxProgram> standIn_;
};

// Prepares the screen, shows it modally and hands back the receipt the invoice was issued on.
std::optional<vat_files::VatFileInvoiceOutcome> PrintVatFileInvoice(QWidget* parent, const vat_files::VatFileInvoicePreparation& preparation);
