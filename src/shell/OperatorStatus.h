// The status bar most screens carry: who works (操作员, 部门, 岗位 with their values), one free
// panel for the screen's own state (panel 7), and the date and time.
#pragma once

class StatusBar;

void AddOperatorPanels(StatusBar& bar);
// Fills the operator, department and post panels from the current user.
void ShowOperator(StatusBar& bar);
