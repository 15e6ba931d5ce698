#include "collection/CollectionScreens.h"

#include "shell/ScreenRegistry.h"

void RegisterCollectionScreens()
{
}
