// Qt's own dialogs (print, file, colour, font), calendars and dates in Chinese: the program speaks
// only Chinese, whatever language the workstation is set to.
#pragma once

// Makes Chinese (China) the default locale, which every widget made afterwards takes: month and
// day names of calendars and date boxes, dates in file dialogs. Called before the first widget.
void UseChineseLocale();

// Loads Qt's Chinese translations from Qt's translations folder and installs them in the
// application; false when they are not installed there (the dialogs then stay in English).
bool InstallQtTranslations();
