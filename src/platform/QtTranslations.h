// Qt's own dialogs (print, file, colour, font) in Chinese: the program speaks only Chinese,
// whatever language the workstation is set to.
#pragma once

// Loads Qt's Chinese translations from Qt's translations folder and installs them in the
// application; false when they are not installed there (the dialogs then stay in English).
bool InstallQtTranslations();
