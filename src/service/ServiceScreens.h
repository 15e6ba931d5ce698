// The service area's screens, registered under their class names for the menu and other screens.
#pragma once

void RegisterServiceScreens();
