// What the older register editor's windows share: their status bar and the time a refresh took.
#pragma once
#include "platform/HandlerErrors.h"

#include <QString>

class StatusBar;

// Seven panels: "部门", the department, "岗位", the post, the messages (the widest), date, time.
void AddDepartmentPanels(StatusBar& bar);
// Panels 2 and 4: a blank and the current user's department name, a blank and the post name.
void ShowDepartment(StatusBar& bar);

// "统计完成!耗时", the seconds written as "0:0.0000" (a colon before the last whole digit) and "秒".
QString ElapsedText(double seconds);

// The copy dialogs' box: "出现错误(", the number, ") " and the description, information icon.
ErrorBox CopyErrorBox();
