#include "charges/ChargesScreens.h"

#include "shell/ScreenRegistry.h"

void RegisterChargesScreens()
{
}
