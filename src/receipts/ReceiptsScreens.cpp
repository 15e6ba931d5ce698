#include "receipts/ReceiptsScreens.h"

#include "shell/ScreenRegistry.h"

void RegisterReceiptsScreens()
{
}
