/*
 * Moves a household between the boxes of a screen and the database layer. SaveHousehold() checks
 * the name, reads the boxes through readHouseholdBoxes() and then either corrects the household
 * given or moves a new one into the room. Box positions 0 to 9 are a fixed order that showing and
 * reading must share.
 */
#include "register/households/HouseholdBoxes.h"

#include "platform/Messages.h"
#include "platform/VbConvert.h"
#include "platform/WaitCursor.h"
#include "shell/Globals.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

constexpr int kFirstHouseholdDate = 4;
constexpr int kLastHouseholdDate = 7;

// Reads the boxes into the record; dates are checked here, as the database would keep any text.
bool readHouseholdBoxes(const HouseholdBoxes& boxes, data::registry::HouseholdRecord& h)
{
    QString dates[4];
    for (int i = kFirstHouseholdDate; i <= kLastHouseholdDate; ++i) {
        const QString text = boxes.text2[size_t(i)]->text();
        // An empty date is allowed and stays an empty string in the record.
        if (text.isEmpty()) continue;
        const auto date = parseVbDate(text);
        if (!date) {
            MsgBox("输入了非法日期");
            boxes.text2[size_t(i)]->setFocus();
            return false;
        }
        // Box 4 fills dates[0] and box 7 fills dates[3]. Whatever form parseVbDate accepts, the
        // record gets yyyy-MM-dd.
        dates[i - kFirstHouseholdDate] = date->date().toString("yyyy-MM-dd");
    }
    // The record is written only after the four dates have passed. The bank fields are not
    // touched, so the values the caller put there survive.
    h.name = boxes.text2[0]->text();
    h.fixedPhone = boxes.text2[1]->text();
    h.mobilePhone = boxes.text2[2]->text();
    h.idCard = boxes.text2[3]->text();
    h.purchaseDate = dates[0];
    h.handoverDate = dates[1];
    h.moveInDate = dates[2];
    h.chargingStartDate = dates[3];
    h.employer = boxes.text2[8]->text();
    h.residence = boxes.text2[9]->text();
    h.remark = boxes.remark->toPlainText();
    h.smsAllowed = boxes.sms->isChecked();
    return true;
}

} // namespace

void ShowHousehold(const HouseholdBoxes& boxes, const data::registry::HouseholdRecord& h)
{
    const QString texts[10] = {h.name, h.fixedPhone, h.mobilePhone, h.idCard, h.purchaseDate, h.handoverDate,
                               h.moveInDate, h.chargingStartDate, h.employer, h.residence};
    for (size_t i = 0; i < boxes.text2.size(); ++i) boxes.text2[i]->setText(texts[i]);
    boxes.remark->setPlainText(h.remark);
    boxes.sms->setChecked(h.smsAllowed);
}

void ClearHousehold(const HouseholdBoxes& boxes)
{
    for (QLineEdit* box : boxes.text2) box->clear();
    boxes.remark->clear();
}

std::optional<qint64> SaveHousehold(const HouseholdBoxes& boxes, data::registry::HouseholdRecord household,
                                    qint64 roomId, qint64 householdId, data::registry::HouseholdCorrection columns)
{
    // Blanks alone do not count as a name, though the name is stored as typed.
    if (boxes.text2[0]->text().trimmed().isEmpty()) {
        MsgBox("请输入业户姓名");
        return std::nullopt;
    }
    if (!readHouseholdBoxes(boxes, household)) return std::nullopt;
    WaitCursor hourglass;
    if (householdId != 0) {
        if (!data::registry::CorrectHousehold(db(), householdId, household, columns)) {
            MsgBox("该业户已不存在，请重新选择房间");
            return std::nullopt;
        }
        return householdId;
    }
    // The room may have been taken since it was chosen; then no id comes back and the boxes keep
    // what was typed.
    const auto id = data::registry::MoveInHousehold(db(), roomId, household);
    if (!id) MsgBox("该房间已有业户入住，请重新选择房间");
    return id;
}
