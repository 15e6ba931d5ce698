#include "register/frm门牌号数据输入.h"

#include "platform/FormBehaviour.h"
#include "platform/HandlerErrors.h"
#include "platform/KeyFilters.h"
#include "platform/Messages.h"
#include "platform/Clock.h"
#include "platform/VbConvert.h"
#include "platform/WaitCursor.h"
#include "register/RegisterNumbers.h"
#include "register/TextOrNull.h"
#include "register/frm室数据输入New.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QStyle>
#include <stdexcept>

namespace {

const QString kAdd = QStringLiteral("新增门牌");
const QString kCancelAdd = QStringLiteral("取消新增");

const char* const kBuildingColumns =
    "管理处, 楼编号, 楼宇属性, 地址1, 字1, 地址2, 字2, 地址3, 字3, 地址4, 字4, "
    "地址1_ENG, 字1_ENG, 地址2_ENG, 字2_ENG, 地址3_ENG, 字3_ENG, 地址4_ENG, 字4_ENG, "
    "开始日期, 验收, 层数, L_Symj, L_车位面积, 建筑面积, 备注, CZY_ID, Updatedate";

} // namespace

frm门牌号数据输入::frm门牌号数据输入(QWidget* parent) : QDialog(parent)
{
    setObjectName("frm门牌号数据输入");
    setWindowTitle("门牌号数据输入");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(642, 452);

    auto named = [](auto* w, const QString& name) {
        w->setObjectName(name);
        return w;
    };
    auto label = [](QWidget* parent, const QString& text, int x, int y, int w = 66) {
        auto* l = new QLabel(text, parent);
        l->setGeometry(x, y, w, 22);
        return l;
    };

    Text2 = named(new QLineEdit(this), "Text2");
    Text2->setGeometry(10, 10, 588, 28);
    Text2->setReadOnly(true);
    Text2->setAlignment(Qt::AlignCenter);
    QFont titleFont = Text2->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 3);
    Text2->setFont(titleFont);
    Text2->setStyleSheet("color: rgb(255, 128, 0);");
    Command6 = named(new QPushButton(this), "Command6");
    Command6->setGeometry(604, 10, 28, 28);
    Command6->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));

    Frame1 = named(new QFrame(this), "Frame1");
    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->setGeometry(10, 44, 622, 360);

    for (int i : {0, 5, 6, 7, 8, 9, 10}) Text1[i] = named(new QLineEdit(Frame1), QStringLiteral("Text1(%1)").arg(i));
    Text1_11 = named(new QPlainTextEdit(Frame1), "Text1(11)");
    cobLYSX = named(new ComboBox(Frame1), "cobLYSX");
    cobLYSX->setEditable(true);
    cobLYSX->setInsertPolicy(QComboBox::NoInsert);
    cobLYSX->lineEdit()->setMaxLength(50);
    auto box = [&](const QString& name, int maxLength) {
        auto* e = named(new QLineEdit(Frame1), name);
        e->setMaxLength(maxLength);
        return e;
    };
    txtDZ1 = box("txtDZ1", 100), txtZ1 = box("txtZ1", 20), txtDZ2 = box("txtDZ2", 100), txtZ2 = box("txtZ2", 20);
    txtDZ3 = box("txtDZ3", 100), txtZ3 = box("txtZ3", 20), txtDZ4 = box("txtDZ4", 100), txtZ4 = box("txtZ4", 20);
    txtDZ1_ENG = box("txtDZ1_ENG", 100), txtZ1_ENG = box("txtZ1_ENG", 20);
    txtDZ2_ENG = box("txtDZ2_ENG", 100), txtZ2_ENG = box("txtZ2_ENG", 20);
    txtDZ3_ENG = box("txtDZ3_ENG", 100), txtZ3_ENG = box("txtZ3_ENG", 20);
    txtDZ4_ENG = box("txtDZ4_ENG", 100), txtZ4_ENG = box("txtZ4_ENG", 20);
    Text1[0]->setMaxLength(50);
    Text1[6]->setMaxLength(50);

    label(Frame1, "幢 编 号", 10, 12);
    Text1[0]->setGeometry(80, 12, 170, 22);
    label(Frame1, "楼宇属性", 320, 12);
    cobLYSX->setGeometry(390, 12, 224, 22);
    const std::vector<QLineEdit*> chinese = chineseAddressBoxes();
    const std::vector<QLineEdit*> english = englishAddressBoxes();
    for (int k = 0; k < 4; ++k) {
        const int x = k % 2 ? 320 : 10, y = k < 2 ? 44 : 76;
        label(Frame1, QStringLiteral("地址%1").arg(k + 1), x, y);
        chinese[size_t(2 * k)]->setGeometry(x + 70, y, 170, 22);
        chinese[size_t(2 * k + 1)]->setGeometry(x + 244, y, 50, 22);
        const int ey = k < 2 ? 136 : 168;
        label(Frame1, QStringLiteral("地址%1(英文)").arg(k + 1), x, ey, 70);
        english[size_t(2 * k)]->setGeometry(x + 70, ey, 170, 22);
        english[size_t(2 * k + 1)]->setGeometry(x + 244, ey, 50, 22);
    }
    lblHint = named(new QLabel("门牌号示例：中山路 100弄 5号", Frame1), "lblHint");
    lblHint->setGeometry(80, 106, 400, 22);
    label(Frame1, "接管日期", 10, 204);
    Text1[5]->setGeometry(80, 204, 120, 22);
    label(Frame1, "接管验收", 215, 204);
    Text1[6]->setGeometry(285, 204, 120, 22);
    label(Frame1, "楼 层 数", 420, 204);
    Text1[7]->setGeometry(490, 204, 124, 22);
    label(Frame1, "住房面积", 10, 236);
    Text1[9]->setGeometry(80, 236, 120, 22);
    label(Frame1, "车位面积", 215, 236);
    Text1[10]->setGeometry(285, 236, 120, 22);
    label(Frame1, "建筑面积", 420, 236);
    Text1[8]->setGeometry(490, 236, 124, 22);
    label(Frame1, "备    注", 10, 268);
    Text1_11->setGeometry(80, 268, 534, 82);

    List1 = named(new ListBox(this), "List1");
    List1->setGeometry(Frame1->geometry());
    List1->hide();

    Check1 = named(new QCheckBox("连续新增", this), "Check1");
    Check1->setGeometry(10, 414, 90, 28);
    Command3[0] = named(new QPushButton("▼", this), "Command3(0)");
    Command3[1] = named(new QPushButton("▲", this), "Command3(1)");
    Command3[0]->setGeometry(105, 414, 32, 28);
    Command3[1]->setGeometry(140, 414, 32, 28);
    Command4 = named(new QPushButton(kAdd, this), "Command4");
    Command4->setGeometry(180, 414, 96, 28);
    Command1 = named(new QPushButton("确定(&R)", this), "Command1");
    Command1->setGeometry(282, 414, 96, 28);
    Command5 = named(new QPushButton("室数据处理", this), "Command5");
    Command5->setGeometry(384, 414, 110, 28);
    Command2 = named(new QPushButton("关闭(&C)", this), "Command2");
    Command2->setGeometry(536, 414, 96, 28);
    for (QPushButton* b : {Command6, Command3[0], Command3[1], Command4, Command1, Command5, Command2}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    Command5->setEnabled(false);
    Command3[0]->setEnabled(false);
    Command3[1]->setEnabled(false);

    QList<QWidget*> order{Text1[0], cobLYSX};
    for (QLineEdit* e : chinese) order << e;
    for (QLineEdit* e : english) order << e;
    order << Text1[5] << Text1[6] << Text1[7] << Text1[9] << Text1[10] << Text1[8] << Text1_11 << Command1 << Command4
          << Check1 << Command5 << Text2 << Command3[1] << Command3[0] << Command6 << List1 << Command2;
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    Text1_11->setTabChangesFocus(true);

    QList<QWidget*> enterFields{Text1[0], cobLYSX};
    for (QLineEdit* e : chinese) enterFields << e;
    enterFields << Text1[5] << Text1[6] << Text1[7] << Text1[9] << Text1[10] << Text1[8] << Text1_11;
    new EnterMovesFocus(this, enterFields);
    selectAllOnFocus({Text1[0], Text1[5], Text1[6], Text1[7], Text1[9], Text1[10], Text1[8], Text1_11});
    attachDecimalKeyFilter(*Text1[7]);
    attachDecimalKeyFilter(*Text1[8]);

    for (QLineEdit* e : chinese) connect(e, &QLineEdit::textChanged, this, [this] { addressChanged(); });
    connect(Text1[9], &QLineEdit::textChanged, this, [this] { areaChanged(); });
    connect(Text1[10], &QLineEdit::textChanged, this, [this] { areaChanged(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3[0], &QPushButton::clicked, this, [this] { Command3_Click(0); });
    connect(Command3[1], &QPushButton::clicked, this, [this] { Command3_Click(1); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    List1->Click = [this] { List1_Click(); };

    Form_Load();
}

std::vector<QLineEdit*> frm门牌号数据输入::chineseAddressBoxes() const
{
    return {txtDZ1, txtZ1, txtDZ2, txtZ2, txtDZ3, txtZ3, txtDZ4, txtZ4};
}

std::vector<QLineEdit*> frm门牌号数据输入::englishAddressBoxes() const
{
    return {txtDZ1_ENG, txtZ1_ENG, txtDZ2_ENG, txtZ2_ENG, txtDZ3_ENG, txtZ3_ENG, txtDZ4_ENG, txtZ4_ENG};
}

bool frm门牌号数据输入::addingMode() const { return Command4->text() == kCancelAdd; }

void frm门牌号数据输入::Form_Load()
{
    RunHandler([this] {
        WaitCursor wait;
        cobLYSX->Clear();
        const Rows rows =
            db().query("SELECT DISTINCT 楼宇属性 FROM 楼宇属性 WHERE 楼宇属性 IS NOT NULL ORDER BY 楼宇属性");
        for (const Row& r : rows) cobLYSX->AddItem(r.text(0));
        if (cobLYSX->ListCount() > 0) cobLYSX->setListIndex(0);
    });
}

void frm门牌号数据输入::prepareForOffice(const QString& officeCode, const std::vector<BuildingEntry>& buildings,
                                        qint64 currentBuildingId)
{
    officeCode_ = officeCode;
    Command4->setEnabled(true);
    List1->Clear();
    for (const BuildingEntry& b : buildings) List1->AddItem(b.name, b.L_ID);
    if (List1->ListCount() > 0) {
        int index = 0;
        for (int i = 0; i < List1->ListCount(); ++i)
            if (List1->ItemData(i).toLongLong() == currentBuildingId) {
                index = i;
                break;
            }
        List1->setListIndex(index);
    }
    Command3[0]->setEnabled(true);
    Command3[1]->setEnabled(true);
    applyEditLock();
}

void frm门牌号数据输入::prepareSingleBuilding(const QString& officeCode, qint64 buildingId, const QString& name)
{
    Command5->hide();
    Command6->hide();
    Check1->hide();
    Command3[0]->hide();
    Command3[1]->hide();
    Command4->setEnabled(false);
    List1->Clear();
    officeCode_ = officeCode;
    List1->AddItem(name, buildingId);
    List1->setListIndex(0);
    applyEditLock();
}

void frm门牌号数据输入::applyEditLock()
{
    // A locked office's buildings can be looked at here, not changed.
    Command1->setEnabled(!IsPropertyEditLocked(officeCode_));
}

void frm门牌号数据输入::clearForm()
{
    for (QLineEdit* e : chineseAddressBoxes()) e->clear();
    for (QLineEdit* e : englishAddressBoxes()) e->clear();
    for (int i : {0, 6, 7, 8, 9, 10}) Text1[i]->clear();
    Text1_11->clear();
    Text1[5]->clear();
    cobLYSX->setEditText(QString());
    Text1[0]->setFocus();
}

void frm门牌号数据输入::addressChanged()
{
    QStringList parts;
    for (QLineEdit* e : chineseAddressBoxes()) parts << e->text();
    Text2->setText(HouseNumberName(parts));
}

void frm门牌号数据输入::areaChanged()
{
    // A stored 建筑面积 is shown as it was stored; only changes made here recompute it.
    if (loading_) return;
    Text1[8]->setText(AreaSumText(Text1[9]->text(), Text1[10]->text()));
}

void frm门牌号数据输入::List1_Click() { loadSelectedBuilding(); }

void frm门牌号数据输入::loadSelectedBuilding()
{
    const int index = List1->ListIndex();
    if (index < 0) return;
    RunHandler([this, index] {
        const auto row = db().queryOne(QStringLiteral("SELECT %1 FROM 楼表 WHERE L_ID = ?").arg(kBuildingColumns),
                                       {List1->ItemData(index)});
        if (row) {
            const QScopedValueRollback<bool> loading(loading_, true);
            const std::vector<QLineEdit*> chinese = chineseAddressBoxes();
            const std::vector<QLineEdit*> english = englishAddressBoxes();
            for (int k = 0; k < 4; ++k) {
                chinese[size_t(2 * k)]->setText(row->text(QStringLiteral("地址%1").arg(k + 1)));
                chinese[size_t(2 * k + 1)]->setText(row->text(QStringLiteral("字%1").arg(k + 1)));
            }
            for (int k = 0; k < 4; ++k) {
                english[size_t(2 * k)]->setText(row->text(QStringLiteral("地址%1_ENG").arg(k + 1)));
                english[size_t(2 * k + 1)]->setText(row->text(QStringLiteral("字%1_ENG").arg(k + 1)));
            }
            Text1[0]->setText(row->text("楼编号"));
            cobLYSX->setEditText(row->text("楼宇属性"));
            Text1[6]->setText(row->text("验收"));
            Text1[7]->setText(PlainNumber(row->value("层数")));
            Text1[9]->setText(PlainNumber(row->value("L_Symj")));
            Text1[8]->setText(PlainNumber(row->value("建筑面积")));
            Text1[10]->setText(PlainNumber(row->value("L_车位面积")));
            Text1[5]->setText(row->text("开始日期"));
            Text1_11->setPlainText(row->text("备注"));
        }
        List1->hide();
        Command5->setEnabled(true);
        Command4->setText(kAdd);
    });
}

bool frm门牌号数据输入::checkFields(QVariantList& values)
{
    QString startDate;
    if (!Text1[5]->text().isEmpty()) {
        const auto date = parseVbDate(Text1[5]->text());
        if (!date) {
            MsgBox("非法接管日期", vb::vbInformation);
            Text1[5]->setFocus();
            return false;
        }
        startDate = date->date().toString("yyyy-MM-dd");
    }
    struct NumberField { int index; const char* message; };
    QVariant numbers[11];
    for (const NumberField& f : {NumberField{7, "非法楼层数"}, NumberField{9, "非法住房面积"},
                                 NumberField{10, "非法车位面积"}, NumberField{8, "非法建筑面积"}}) {
        const QString typed = Text1[f.index]->text();
        if (typed.isEmpty()) continue;
        const auto number = NumericColumnText(typed);
        if (!number) {
            MsgBox(QString::fromUtf8(f.message), vb::vbInformation);
            Text1[f.index]->setFocus();
            return false;
        }
        numbers[f.index] = *number;
    }
    if (Text1_11->toPlainText().size() > 500) {
        MsgBox("备注不能超过500个字", vb::vbInformation);
        Text1_11->setFocus();
        return false;
    }
    if (cobLYSX->Text().isEmpty()) {
        MsgBox("楼宇属性不能为空!", vb::vbInformation);
        return false;
    }

    values = {officeCode_, textOrNull(Text1[0]->text()), cobLYSX->Text()};
    for (QLineEdit* e : chineseAddressBoxes()) values << textOrNull(e->text());
    for (QLineEdit* e : englishAddressBoxes()) values << textOrNull(e->text());
    values << textOrNull(startDate) << textOrNull(Text1[6]->text()) << numbers[7] << numbers[9] << numbers[10]
           << numbers[8] << textOrNull(Text1_11->toPlainText()) << gUserId
           << Now().toString("yyyy-MM-dd HH:mm:ss");
    return true;
}

void frm门牌号数据输入::Command1_Click()
{
    RunHandler([this] {
        if (txtDZ1->text().isEmpty() && txtDZ2->text().isEmpty() && txtDZ3->text().isEmpty()
            && txtDZ4->text().isEmpty()) {
            MsgBox("至少填写一种地址栏和字号栏!", vb::vbInformation);
            return;
        }
        if (IsPropertyEditLocked(officeCode_)) {
            MsgBox(kPropertyLockedMessage, vb::vbInformation);
            return;
        }
        QVariantList values;
        if (!checkFields(values)) return;

        if (addingMode()) {
            const QString columns = QString::fromUtf8(kBuildingColumns);
            const QString marks = QStringList(values.size(), QStringLiteral("?")).join(", ");
            const qint64 id = db().insert(QStringLiteral("INSERT INTO 楼表 (%1) VALUES (%2)").arg(columns, marks),
                                          values, "L_ID");
            List1->AddItem(Text2->text(), id);
            if (Check1->isChecked()) clearForm();
            else List1->setListIndex(List1->ListCount() - 1);
            return;
        }

        const int index = List1->ListIndex();
        if (index < 0) throw std::runtime_error("没有选择要修改的门牌");
        QStringList assignments;
        for (const QString& column : QString::fromUtf8(kBuildingColumns).split(", "))
            assignments << column + " = ?";
        values << List1->ItemData(index);
        // 结构 and 终止日期 are kept: they are not shown here, and an edit must not end a building.
        const int changed =
            db().exec(QStringLiteral("UPDATE 楼表 SET %1 WHERE L_ID = ?").arg(assignments.join(", ")), values);
        if (changed == 0) return;   // the building no longer exists
        List1->item(index)->setText(Text2->text());
    });
}

void frm门牌号数据输入::Command2_Click() { close(); }

void frm门牌号数据输入::Command3_Click(int Index)
{
    RunHandler([this, Index] {
        const int index = List1->ListIndex();
        if (Index == 0) {
            if (index < List1->ListCount() - 1) List1->setListIndex(index + 1);
        } else if (index > 0) {
            List1->setListIndex(index - 1);
        }
    });
}

void frm门牌号数据输入::Command4_Click()
{
    if (!addingMode()) {
        Command4->setText(kCancelAdd);
        Command5->setEnabled(false);
        return;
    }
    Command4->setText(kAdd);
    Command5->setEnabled(false);
    if (List1->ListIndex() < 0) {
        MsgBox(QString(), vb::vbOKOnly);
        showBuildingList();
    } else {
        loadSelectedBuilding();
    }
}

void frm门牌号数据输入::Command5_Click()
{
    RunHandler([this] {
        const int index = List1->ListIndex();
        if (index < 0) return;
        const qint64 buildingId = List1->ItemData(index).toLongLong();
        frm室数据输入New editor(this);
        editor.prepareForBuilding(buildingId, officeCode_, RoomsOfBuilding(buildingId));
        ExecModal(editor);
    });
}

void frm门牌号数据输入::Command6_Click()
{
    if (List1->isHidden()) showBuildingList();
    else List1->hide();
}

void frm门牌号数据输入::showBuildingList()
{
    List1->show();
    List1->raise();
}

void frm门牌号数据输入::keyPressEvent(QKeyEvent* event)
{
    // No button is the cancel button: Escape closes nothing.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}
