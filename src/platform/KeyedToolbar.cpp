#include "platform/KeyedToolbar.h"

#include <QAction>
#include <QToolBar>

void AddToolbarButtons(QToolBar& toolbar, std::span<const ToolbarButton> buttons,
                       const std::function<void(const QString& key)>& onClick)
{
    for (const ToolbarButton& b : buttons) {
        if (!b.key) {
            toolbar.addSeparator();
            continue;
        }
        QAction* a = toolbar.addAction(toolbar.style()->standardIcon(b.icon), QString::fromUtf8(b.caption));
        const QString key = QString::fromLatin1(b.key);
        a->setData(key);
        if (b.tip && *b.tip) a->setToolTip(QString::fromUtf8(b.tip));
        QObject::connect(a, &QAction::triggered, &toolbar, [onClick, key] { onClick(key); });
    }
}

QAction* ToolbarAction(const QToolBar& toolbar, const QString& key)
{
    for (QAction* a : toolbar.actions())
        if (a->data().toString() == key) return a;
    return nullptr;
}
