/*
 * Runs the print dialog: it finds the formats for the caller's window, loads the items of the
 * chosen one and prints the caller's documents with it. The path is prepare, first show (which
 * fills Combo1 and Formats), a click in Combo1 (which fills Items), then the print button. Formats
 * and Combo1 share their positions, so one list index serves both. Printer settings are kept in
 * the shared Printer() object and not in the dialog, so a change made here outlasts it.
 */
#include "output/print_formats/frm打印控制.h"

#include "output/print_formats/PrintPicture.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/ChoosePrinter.h"
#include "platform/canvas/SystemPrinter.h"
#include "shell/CurrentUser.h"
#include "shell/Globals.h"

#include <cmath>

frm打印控制::frm打印控制(QWidget* parent) : QDialog(parent), Picture12(QSize(1, 1))
{
    setObjectName("frm打印控制");
    setWindowTitle("打印控制");
    setModal(true);

    const char* captions[3] = {"打印机", "格式", "打印方向"};
    for (int i = 0; i < 3; ++i) Label1[i] = named(new QLabel(captions[i], this), "Label1", i);
    Text1 = named(new QLineEdit(this), "Text1");
    Text1->setReadOnly(true);
    Command1 = named(new QPushButton("打印机", this), "Command1");
    Combo1 = named(new ComboBox(this), "Combo1");
    Option1[0] = named(new QRadioButton("纵向", this), "Option1", 0);
    Option1[1] = named(new QRadioButton("横向", this), "Option1", 1);
    Command2 = named(new QPushButton("打印", this), "Command2");
    Command3 = named(new QPushButton("取消", this), "Command3");

    form::Fields fields;
    fields.add(Label1[0], {{Text1, 1}, Command1}).next();
    fields.add(Label1[1], Combo1).next();
    fields.add(Label1[2], form::row({Option1[0], Option1[1], form::stretch}));
    form::column(this, {fields.layout(), form::stretch, form::row({form::stretch, Command2, Command3})});
    form::setStartingSize(*this, {420, 170});

    Combo1->Click = [this] { Combo1_Click(); };
    for (int i = 0; i < 2; ++i) {
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    }
    form::onClicks({{Command1, [this] { Command1_Click(); }},
                    {Command2, [this] { Command2_Click(); }},
                    {Command3, [this] { Command3_Click(); }}});

    Text1->setText(Printer().DeviceName());
    showOrientation();
}

// Has to be called before the screen is first shown, because the first show queries the formats
// with Tag.
void frm打印控制::prepare(const QString& windowName, std::vector<PrintDocumentConditions> documents)
{
    Tag = windowName;
    Documents = std::move(documents);
}

void frm打印控制::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (formatsLoaded_) return;   // the printer dialog shows the screen again
    // Set before the query runs, so a load that fails is not tried again on a later show.
    formatsLoaded_ = true;
    RunHandler([this] { 获取自定义打印格式(); });
}

void frm打印控制::获取自定义打印格式()
{
    const CurrentUser& user = currentUser();
    std::vector<PrintFormat> found = FindPrintFormats(db(), user.gDeptCode, user.gDeptName, Tag);
    Formats.clear();
    for (PrintFormat& format : found) {
        Combo1->AddItem(format.格式名称);
        // Sized to the list count so that the new record lands at the position its name has in
        // Combo1.
        Formats.resize(size_t(Combo1->ListCount()));
        Formats.back() = std::move(format);
    }
    if (Combo1->ListCount() == 1) Combo1->setListIndex(0);
}

void frm打印控制::Combo1_Click()
{
    RunHandler([this] {
        const int index = Combo1->ListIndex();
        if (index < 0 || size_t(index) >= Formats.size()) return;
        // The ID is held as text and goes through double; nearbyint rounds halves to even in the
        // default rounding mode.
        const double id = Formats[size_t(index)].ID.trimmed().toDouble();
        读取格式详细(qint32(std::nearbyint(id)));
    });
}

void frm打印控制::读取格式详细(qint32 formatId)
{
    Items.clear();
    Items = LoadPrintItems(db(), formatId);
}

void frm打印控制::显示图片(const QString& picture, float width, float height)
{
    DrawPrintPicture(Picture12, picture, width, height);
}

// Uses the Items loaded by the last click in Combo1, so format and items have to belong to the
// same choice. False also comes back when no format is selected.
bool frm打印控制::打印(const PrintCondition& condition, const PrintCondition& listCondition)
{
    const int index = Combo1->ListIndex();
    if (index < 0 || size_t(index) >= Formats.size()) return false;
    return PrintFormatDocument(Printer(), Formats[size_t(index)], Items, condition, listCondition,
                               [this](const QString& text, float width, float height) {
                                   // The surface is shared by the picture items, so it is redrawn
                                   // first and its image taken straight afterwards.
                                   显示图片(text, width, height);
                                   return Picture12.image();
                               });
}

void frm打印控制::showOrientation()
{
    const bool portrait = Printer().Orientation() == PaperOrientation::Portrait;
    // setChecked does not emit clicked, so showing the orientation does not write it back to the
    // printer.
    Option1[portrait ? 0 : 1]->setChecked(true);
}

void frm打印控制::Option1_Click(int index)
{
    Printer().setOrientation(index == 0 ? PaperOrientation::Portrait : PaperOrientation::Landscape);
}

void frm打印控制::Command1_Click()
{
    RunHandler([this] {
        // The set-up dialog may have changed the orientation, so the option buttons are read again
        // from the printer.
        if (ChoosePrinter(Printer(), {PrinterDialog::Setup}).accepted) showOrientation();
    });
}

void frm打印控制::Command2_Click()
{
    RunHandler([this] {
        if (Combo1->ListIndex() < 0) {
            MsgBox("请先选择打印格式", vb::vbInformation);
            return;
        }
        Canvas& printer = Printer();
        try {
            // The documents go into one print job: NewPage separates them and a single EndDoc
            // closes the job after the last.
            for (const PrintDocumentConditions& document : Documents) {
                打印(document.header, document.list);
                printer.NewPage();
            }
            printer.EndDoc();
        } catch (...) {
            // An error in one document drops the job instead of closing it. Rethrowing skips
            // accept, so the dialog is not closed as a success, and hands the error to RunHandler.
            printer.KillDoc();
            throw;
        }
        accept();
    });
}

void frm打印控制::Command3_Click()
{
    reject();
}
