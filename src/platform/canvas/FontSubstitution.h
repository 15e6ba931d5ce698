// Windows font names as the layouts and screens give them ("宋体", "Arial") mapped to fonts that
// are installed here. One table serves the drawing surfaces and the windows.
#pragma once
#include <QString>

// The installed family to use for a font name; a name without an entry is returned unchanged.
QString InstalledFontFamily(const QString& windowsName);

// Registers the table with Qt's font matching, so widgets given a Windows name get the same font.
void InstallFontSubstitutions();
