// The difference generation window: the difference receivables of chosen households of an office
// for one item and a month range, as a window of its own.
#pragma once
#include "platform/StatusBar.h"
#include "receivables/adjustments/DifferencePanel.h"

#include <QWidget>

class frm应收差额生成 : public QWidget {
public:
    explicit frm应收差额生成(QWidget* parent = nullptr);

    DifferencePanel* Panel;    // Combo7, Text2, Check2, TreeView2, Grid3, Combo4, SSCommand6, SSCommand1
    StatusBar* StatusBar1;     // panel 7: the search's progress

    void Form_Load();
};
