// The household boxes that the household screen and the household dialog share: name, phones,
// identity card, the four dates, employer, residence, remark and 允许短信通知, and their save.
#pragma once
#include "data/register/HouseholdData.h"

#include <array>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

struct HouseholdBoxes {
    std::array<QLineEdit*, 10> text2;  // 姓名, 固定电话, 移动电话, 身份证, 购房, 交房, 进户, 开始收费日期, 工作单位, 户籍
    QPlainTextEdit* remark = nullptr;  // 备注
    QCheckBox* sms = nullptr;          // 短信
};

void ShowHousehold(const HouseholdBoxes& boxes, const data::registry::HouseholdRecord& household);
// Empties the text boxes; the check box stays as it is.
void ClearHousehold(const HouseholdBoxes& boxes);

// Saves the boxes: a move-in into the room when householdId is 0, else a correction writing the
// given columns. The bank account comes in `household` (empty where the boxes have none). Returns
// the household saved; nullopt when nothing was stored, after a message: "请输入业户姓名" for a
// blank name, "输入了非法日期" with the focus in a date box that holds no date, a room that has
// meanwhile got a household or a household that is gone. The boxes keep what was typed.
std::optional<qint64> SaveHousehold(const HouseholdBoxes& boxes, data::registry::HouseholdRecord household,
                                    qint64 roomId, qint64 householdId, data::registry::HouseholdCorrection columns);
