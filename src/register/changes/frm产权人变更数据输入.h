// The change dialog: one entry of a room's household change history, saved by the procedure of
// the mode it was opened in (correction, past changes, rename, new household).
#pragma once
#include "platform/ListControls.h"
#include "register/changes/HouseholdChangeData.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <optional>

// What the dialog changes on the screen that opened it; it writes only what it saved.
class ChangeListTarget {
public:
    virtual ~ChangeListTarget() = default;
    // A new row of the room's history (shown only while the screen shows that room).
    virtual void appendChange(const HouseholdChange& change) = 0;
    // The list row holding the change's ID takes its new values.
    virtual void rewriteChange(const HouseholdChange& change) = 0;
    // The room's node shows the household's new name in parentheses.
    virtual void renameRoom(qint64 roomId, qint64 householdId, const QString& name) = 0;
};

enum class ChangeDialogMode {
    Correction,     // "E": 修改信息
    PastChanges,    // "L": 历史数据输入
    Rename,         // "G": 更名处理
    NewHousehold,   // "新进户": 新进户处理
};

struct ChangeDialogRequest {
    ChangeDialogMode mode = ChangeDialogMode::PastChanges;
    qint64 changeId = 0;      // the row a correction rewrites
    qint64 roomId = 0;        // past changes, rename, new household
    qint64 householdId = 0;   // rename
    std::optional<HouseholdChangeRecord> prefill;   // the boxes' texts; none leaves them as they are
};

class frm产权人变更数据输入 : public QDialog {
public:
    explicit frm产权人变更数据输入(ChangeListTarget* target, QWidget* parent = nullptr);

    static constexpr int kDocument = 0, kChangeDate = 1, kName = 2, kPurchase = 3, kMoveIn = 4, kEmployer = 5,
                         kIdCard = 6, kContact = 7, kRemark = 8, kChargingStart = 9;

    QLabel* Label1;           // the red hint
    QLabel* Label2;
    QLineEdit* Text1[10];     // Text1[8] is null: 备注 is the multi-line box Remark, named "Text1(8)"
    QPlainTextEdit* Remark;
    ComboBox* Combo2;         // 说明
    QPushButton* Command1;    // 确定
    QPushButton* Command2;    // 取消

    // Appends the mode's caption suffix, sets the mode and keys and fills the boxes it is given.
    void prepare(const ChangeDialogRequest& request);
    ChangeDialogMode mode() const { return mode_; }
    // Closed by 取消 or after its save (a non-modal dialog is deleted soon after).
    bool unloaded() const { return unloaded_; }

    void Text1_GotFocus(int index);
    void Command1_Click();
    void Command2_Click();

    void 新进户处理();
    void 更名处理();
    void 修改信息();
    void 历史数据输入();

    // The entry as stored: dates as "YYYY-MM-DD", other texts as typed.
    HouseholdChangeRecord entry() const;
    QString boxText(int index) const;
    void setBoxText(int index, const QString& text);

private:
    bool refuse(const QString& message, QWidget* focus);
    // Steps 1 to 3 of the mode procedures: bracketed document number, 进户日期, 起收日期.
    bool modeTestsPass(bool chargingStartRead);
    void unload();

    ChangeListTarget* target_;
    ChangeDialogMode mode_ = ChangeDialogMode::PastChanges;
    qint64 changeId_ = 0;
    qint64 roomId_ = 0;
    qint64 householdId_ = 0;
    bool unloaded_ = false;
};
