// Texts a user types that a receipt records (payer, tax number, address, account, remark, …):
// the draft keeps them as they are edited, so a posting never reads the boxes.
#pragma once
#include <QString>
#include <functional>
#include <span>

class QAbstractButton;
class QComboBox;
class QLineEdit;

namespace drafts {

struct PayerDetails {
    QString payer;       // 付款人
    QString taxNumber;   // 税号
    QString address;     // 地址
    QString account;     // 账号
    QString remark;      // 备注
};

// `value` follows every change of the box's text, typed or set.
void FollowText(QLineEdit* box, QString& value);
// `take` gets the list's text now and after every change of its choice (a list emptied with its
// signals blocked tells it nothing: whoever empties it resets the value).
void FollowChoice(QComboBox* list, std::function<void(const QString&)> take);
// `value` follows the button's checked state, set by the user or in code.
void FollowChecked(QAbstractButton* button, bool& value);
// The five payer boxes in that order.
void FollowPayerBoxes(std::span<QLineEdit* const, 5> boxes, PayerDetails& details);

} // namespace drafts
