#include "reports/property/frm住户台帐.h"

#include "data/reference/HouseNatures.h"
#include "platform/FormBehaviour.h"
#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/Twips.h"
#include "platform/VbConvert.h"
#include "platform/WaitCursor.h"
#include "platform/canvas/SystemPrinter.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSql.h"
#include "reports/property/HouseholdLedgerData.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"
#include "shell/WindowHelpers.h"

using namespace reports;

frm住户台帐::frm住户台帐(QWidget* parent) : QWidget(parent)
{
    setObjectName("frm住户台帐");
    setWindowTitle("住户台帐");
    TreeView1 = named(new KeyedTree(this), "TreeView1");
    TreeView1->setCheckBoxes(true);
    TreeView1->setMinimumSize(twipsToPixels(4470), twipsToPixels(5100));
    Check4 = named(new QCheckBox("选择全部", this), "Check4");
    Frame2 = named(new QGroupBox("统计方法", this), "Frame2");
    Check1 = named(new QCheckBox("选择房屋性质", Frame2), "Check1");
    Combo2 = named(new ComboBox(Frame2), "Combo2");
    Check2 = named(new QCheckBox("按进户日期", Frame2), "Check2");
    for (int i = 0; i < 2; ++i) {
        MaskedEdit1[size_t(i)] = named(new QLineEdit(Frame2), "MaskedEdit1", i);
        MaskedEdit1[size_t(i)]->setInputMask("9999-99-99;_");
    }
    Check3 = named(new QCheckBox("按合同单位", Frame2), "Check3");
    Text1 = named(new QLineEdit(Frame2), "Text1");
    form::column(Frame2, {Check1, Combo2, Check2, form::row({MaskedEdit1[0], MaskedEdit1[1]}), Check3, Text1});
    Frame2->setMinimumWidth(twipsToPixels(3015));
    Command1 = named(new QPushButton("住户台帐打印", this), "Command1");
    Command3 = named(new QPushButton("楼室信息打印", this), "Command3");
    Command2 = named(new QPushButton("退出", this), "Command2");
    for (QPushButton* b : {Command1, Command3, Command2}) b->setMinimumWidth(twipsToPixels(1485));
    Combo2->setEnabled(false);
    MaskedEdit1[0]->setEnabled(false);
    MaskedEdit1[1]->setEnabled(false);
    Text1->setEnabled(false);

    QWidget* left = new QWidget(this);
    form::column(left, {{TreeView1, 1}, Check4});
    left->layout()->setContentsMargins(0, 0, 0, 0);
    QWidget* right = new QWidget(this);
    form::column(right, {Frame2, form::row({form::stretch, form::column({Command1, Command3, Command2})}), form::stretch});
    right->layout()->setContentsMargins(0, 0, 0, 0);
    form::column(this, {{form::row({{left, 1}, right}), 1}});

    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
    connect(Check3, &QCheckBox::clicked, this, [this] { Check3_Click(); });
    connect(Check4, &QCheckBox::clicked, this, [this] { Check4_Click(); });
    TreeView1->NodeCheck = [this](TreeNode* node) { TreeView1_NodeCheck(node); };
    selectAllOnFocus({MaskedEdit1[0], MaskedEdit1[1], Text1});
    connect(Command1, &QPushButton::clicked, this, [this] { Report_Print(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { UnloadWindow(*this); });
    Form_Load();
}

void frm住户台帐::Form_Load()
{
    RunHandler(
        [this] {
            TreeView1->clear();
            for (const QString& entry : BuildOfficeList(OfficeFilter::residentialOrMixedDepartmentOnly())) {
                const QString code = OfficeCodeOf(entry);
                TreeNode* office = TreeView1->addNode(nullptr, "GYD" + code, entry.mid(code.size() + 1), 1);
                std::vector<KeyedTree::NewNode> buildings;
                for (const Row& r : OfficeBuildingRows(db(), code))
                    buildings.push_back({"L" + r.text("L_ID"), r.text("DZ"), 2});
                TreeView1->addNodes(office, buildings);
            }
            Combo2->Clear();
            for (const auto& n : data::reference::HouseNatures(db())) Combo2->AddItem(n.code + " " + n.name, n.id);
            Combo2->setListIndex(-1);
        },
        ErrorBox::procedure("Form_Load"));
}

void frm住户台帐::Check1_Click()
{
    Combo2->setEnabled(Check1->isChecked());
    if (Check1->isChecked()) Combo2->setFocus();
}

void frm住户台帐::Check2_Click()
{
    for (QLineEdit* box : MaskedEdit1) box->setEnabled(Check2->isChecked());
    if (Check2->isChecked()) MaskedEdit1[0]->setFocus();
}

void frm住户台帐::Check3_Click()
{
    Text1->setEnabled(Check3->isChecked());
    if (Check3->isChecked()) Text1->setFocus();
}

void frm住户台帐::Check4_Click()
{
    TickAll(*TreeView1, Check4->isChecked());
}

void frm住户台帐::TreeView1_NodeCheck(TreeNode* node)
{
    Check4->setChecked(false);
    if (node->children() > 0) PassTicksDown(node);
}

bool frm住户台帐::Check_Input(int index)
{
    switch (index) {
    case 0: return Combo2->ListIndex() >= 0;
    case 1: return vbIsDate(MaskedEdit1[0]->text());
    case 2: return vbIsDate(MaskedEdit1[1]->text());
    case 3: return !Text1->text().isEmpty();
    default: return true;
    }
}

std::vector<qint64> frm住户台帐::TickedBuildings() const
{
    return TickedBuildingIds(*TreeView1);
}

QString frm住户台帐::HouseholdTitle() const
{
    QString title;
    if (Check1->isChecked()) title += " " + Combo2->Text();
    if (Check2->isChecked()) title += " 进户日期在: " + MaskedEdit1[0]->text() + "至 " + MaskedEdit1[1]->text();
    if (Check3->isChecked()) title += " 合同单位:" + Text1->text();
    return title;
}

QString frm住户台帐::BuildingRoomTitle() const
{
    return Check1->isChecked() ? " " + Combo2->Text() : QString();
}

namespace {
// A refused filter: the message, then the focus to its box.
bool RefuseInput(const QString& message, QWidget* focus)
{
    MsgBox(message, vb::vbOKOnly);
    focus->setFocus();
    return false;
}
} // namespace

void frm住户台帐::Report_Print()
{
    if (Check1->isChecked() && !Check_Input(0)) {
        RefuseInput("请确定要统计的房屋性质", Combo2);
        return;
    }
    if (Check2->isChecked()) {
        for (int i = 0; i < 2; ++i)
            if (!Check_Input(i + 1)) {
                RefuseInput("日期非法,请输入正确日期", MaskedEdit1[size_t(i)]);
                return;
            }
    }
    if (Check3->isChecked() && !Check_Input(3)) {
        RefuseInput("请输入合同单位", Text1);
        return;
    }
    LedgerPrint print;
    print.buildings = TickedBuildings();
    if (print.buildings.empty()) return;
    if (Check1->isChecked()) print.filter.natureCode = EntryCode(Combo2->Text());
    if (Check2->isChecked())
        print.filter.moveIn = std::pair{parseVbDate(MaskedEdit1[0]->text())->date(), parseVbDate(MaskedEdit1[1]->text())->date()};
    if (Check3->isChecked()) print.filter.contractUnit = Text1->text();
    print.title = HouseholdTitle();
    printLedger(print);
}

void frm住户台帐::Command3_Click()
{
    if (Check1->isChecked() && !Check_Input(0)) {
        RefuseInput("请确定要统计的房屋性质", Combo2);
        return;
    }
    LedgerPrint print;
    print.report = LedgerReport::BuildingRooms;
    print.buildings = TickedBuildings();
    if (print.buildings.empty()) return;
    if (Check1->isChecked()) print.filter.natureCode = EntryCode(Combo2->Text());
    print.title = BuildingRoomTitle();
    printLedger(print);
}

void frm住户台帐::printLedger(LedgerPrint& print)
{
    print.connectText = ReportConnectText();
    print.folder = programFolder();
    RunHandler(
        [&] {
            WaitCursor wait;
            PrintLedger(db(), print, Printer());
        },
        ErrorBox::procedure("Report_Print"));
}
