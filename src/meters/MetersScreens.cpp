#include "meters/MetersScreens.h"

#include "shell/ScreenRegistry.h"

void RegisterMetersScreens()
{
}
