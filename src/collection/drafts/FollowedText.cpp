#include "collection/drafts/FollowedText.h"

#include <QLineEdit>

namespace drafts {

void FollowText(QLineEdit* box, QString& value)
{
    value = box->text();
    QObject::connect(box, &QLineEdit::textChanged, box, [&value](const QString& text) { value = text; });
}

void FollowPayerBoxes(std::span<QLineEdit* const, 5> boxes, PayerDetails& d)
{
    QString* values[] = {&d.payer, &d.taxNumber, &d.address, &d.account, &d.remark};
    for (size_t i = 0; i < 5; ++i) FollowText(boxes[i], *values[i]);
}

} // namespace drafts
