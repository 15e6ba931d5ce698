/*
 * Connects the register panels to frm票据查询. InstallRegisterPanels sets the screen's factory
 * members, so it must run before a screen uses them; each factory builds a panel as the screen's
 * child, wires a screen button to it and returns it.
 */
#include "receipts/receipt_register/RegisterPanels.h"

#include "receipts/receipt_register/FixedValueBatchPanel.h"
#include "receipts/receipt_register/PreIssuedPanel.h"
#include "receipts/receipt_register/frm票据查询.h"
#include "shell/CurrentUser.h"

#include <optional>

namespace {

// The user's values are copied when the panel is built. The callbacks refer to the screen itself,
// which outlives the panel as its parent.
RegisterPanelHost registerPanelHostOf(frm票据查询& screen)
{
    const CurrentUser& user = currentUser();
    RegisterPanelHost host;
    host.deptCode = user.gDeptCode;
    host.deptName = user.gDeptName;
    host.userId = user.gUserId;
    host.statusBarHeight = [&screen] { return screen.StatusBar1->height(); };
    host.locateReceipt = [&screen](const QString& number) {
        screen.Text1->setText(number);
        screen.Command5_Click();
    };
    host.relistAfterPayment = [&screen] {
        // The list must be rebuilt before the receipt is chosen in it, and Command2 is disabled
        // last because choosing a receipt may enable it.
        screen.Combo4_Click();
        screen.chooseListedReceipt(screen.Text1->text());
        screen.Command2->setEnabled(false);
    };
    return host;
}

std::optional<QString> chosenText(const ComboBox& combo)
{
    // Tells nothing chosen apart from a chosen entry whose text is empty.
    return combo.ListIndex() < 0 ? std::nullopt : std::optional<QString>(combo.Text());
}

} // namespace

void InstallRegisterPanels()
{
    frm票据查询::MakePreIssuedPanel = [](frm票据查询& screen) -> QWidget* {
        auto* panel = new PreIssuedPanel(&screen, registerPanelHostOf(screen));
        QObject::connect(screen.Command9, &QPushButton::clicked, panel, [panel] { panel->Command9_Click(); });
        QObject::connect(screen.Command2, &QPushButton::clicked, panel, [panel, &screen] {
            // Without a chosen receipt the number stays empty, and Command2_Click then returns at
            // once.
            const receipt_register::ListedReceipt* receipt = screen.chosenReceipt();
            panel->Command2_Click({screen.chosenBookNo(), receipt ? receipt->number : QString(), screen.DTPicker1->date(),
                                   chosenText(*screen.Combo2), chosenText(*screen.Combo3)});
        });
        return panel;
    };
    frm票据查询::MakeFixedValuePanel = [](frm票据查询& screen) -> QWidget* {
        auto* panel = new FixedValueBatchPanel(&screen, registerPanelHostOf(screen));
        QObject::connect(screen.Command17, &QPushButton::clicked, panel, [panel] { panel->Command17_Click(); });
        panel->FillCombo6();
        return panel;
    };
}
