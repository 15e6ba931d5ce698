// The main menu's tree: captions, the names menu rights address, and the screen each item opens.
#pragma once
#include <vector>

struct MenuEntry {
    enum Kind { TopLevel, Item, Separator };
    Kind kind = Item;
    const char* caption = "";
    const char* name = "";            // what GroupPrivilege.FormName holds
    const char* screen = "";          // class name of the screen it opens; empty for commands and submenus
    bool separateWindow = false;      // opens as a window of its own instead of a child window
    bool hourglass = false;           // the hourglass while the screen loads
    bool hidden = false;              // never shown
    const char* grantedWith = nullptr; // another item's name: granted too wherever that one is
};

const std::vector<MenuEntry>& MainMenuEntries();

// Items the rights never switch off.
bool IsAlwaysAvailableMenuItem(const char* name);
