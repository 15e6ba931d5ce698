/*
 * Names and styles a panel laid over the query screen and returns its title label, owned by the
 * panel, for the caller to lay out.
 */
#include "receipts/receipt_register/RegisterPanelHost.h"

#include "platform/FormBuilder.h"

#include <QFrame>
#include <QLabel>

QLabel* SetUpRegisterPanel(QFrame& panel, const QString& name, const QString& titleName, const QString& title)
{
    panel.setObjectName(name);
    panel.setFrameShape(QFrame::Box);
    panel.setAutoFillBackground(true);
    QLabel* label = named(new QLabel(title, &panel), titleName);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}
