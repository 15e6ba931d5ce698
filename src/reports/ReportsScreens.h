// The reports area's screens, registered under their class names for the menu.
#pragma once

void RegisterReportsScreens();
