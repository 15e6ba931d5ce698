#include "receivables/ReceivablesScreens.h"

#include "receivables/Frm应收款处理.h"
#include "shell/ScreenRegistry.h"

void RegisterReceivablesScreens()
{
    RegisterScreen("Frm应收款处理", [] { return new Frm应收款处理; });
}
