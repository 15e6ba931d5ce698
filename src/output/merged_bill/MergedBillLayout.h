// The merged-bill layout: items read from the hand-written text file "HBDDPrint.INI" beside the
// program, eight values to an item, drawn in file order.
#pragma once
#include <QByteArray>
#include <QString>
#include <vector>

struct LayoutItem {
    QString ItemName;
    int Kind = 0;        // 1 bill field, 2 header value, 3 shape, 4 fixed text
    int Shown = 0;       // -1 drawn
    double Top = 0;      // millimetres at full size
    double Left = 0;
    QString FontName;    // shapes: the second point's x, or the radius
    double FontSize = 0; // shapes: the second point's y, or the aspect ratio
    QString Text;
};

// The layout table has room for 201 items.
constexpr int kMaxLayoutItems = 201;

QString LayoutFileName();

// Reads the values of a layout (GBK text): commas and line ends separate values, double quotes
// may enclose a value holding commas, and every eight values make one item regardless of lines.
// Throws NumberedError: 13 a number that is not one, 62 the text ending inside an item, 9 a
// 202nd item.
std::vector<LayoutItem> ParseLayout(const QByteArray& gbkText);
// The layout file beside the program; 53 when it is missing.
std::vector<LayoutItem> ReadLayoutFile();
