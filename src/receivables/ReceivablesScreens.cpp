#include "receivables/ReceivablesScreens.h"

#include "shell/ScreenRegistry.h"

void RegisterReceivablesScreens()
{
}
