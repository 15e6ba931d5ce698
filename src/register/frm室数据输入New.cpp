#include "register/NatureHistoryData.h"
#include "register/frm室数据输入New.h"

#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/FormBehaviour.h"
#include "platform/HandlerErrors.h"
#include "platform/KeyFilters.h"
#include "platform/Messages.h"
#include "platform/WaitCursor.h"
#include "register/RegisterNumbers.h"
#include "register/TextOrNull.h"
#include "register/frm门牌号数据输入.h"
#include "shell/Globals.h"
#include "shell/OfficeScope.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QStyle>
#include <algorithm>

bool frm室数据输入New::CanEdit = false;

namespace {

const QString kNone = QStringLiteral("无");

// The 室表 columns of the ten boxes, which a room load fills in this order.
const char* const kRoomColumns[10] = {"室", "S_CYBH", "层次", "房型", "建筑面积", "S_symj", "车位面积", "字", "室_ENG", "字_ENG"};

bool isNumericBox(int index) { return index == 2 || index == 4 || index == 5 || index == 6; }

} // namespace

frm室数据输入New::frm室数据输入New(QWidget* parent) : QDialog(parent)
{
    setObjectName("frm室数据输入New");
    setWindowTitle("室数据输入");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(656, 532);

    auto named = [](auto* w, const QString& name) {
        w->setObjectName(name);
        return w;
    };
    auto label = [](QWidget* parent, const QString& text, int x, int y, int w = 60) {
        auto* l = new QLabel(text, parent);
        l->setGeometry(x, y, w, 22);
        return l;
    };

    Text3 = named(new QLineEdit(this), "Text3");
    Text3->setGeometry(10, 10, 600, 28);
    Text3->setReadOnly(true);
    Text3->setAlignment(Qt::AlignCenter);
    QFont titleFont = Text3->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 3);
    Text3->setFont(titleFont);
    Text3->setStyleSheet("color: palette(button-text); background: palette(button);");
    Command11 = named(new QPushButton(this), "Command11");
    Command11->setGeometry(614, 10, 32, 28);
    Command11->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));

    Frame1 = named(new QGroupBox("基本信息", this), "Frame1");
    Frame1->setGeometry(10, 44, 636, 184);
    for (int i = 0; i < 10; ++i) Text1[size_t(i)] = named(new QLineEdit(Frame1), QStringLiteral("Text1(%1)").arg(i));
    const int maxLengths[10] = {30, 50, 0, 50, 0, 0, 0, 20, 30, 20};
    for (int i = 0; i < 10; ++i)
        if (maxLengths[i] > 0) Text1[size_t(i)]->setMaxLength(maxLengths[i]);
    Combo3 = named(new ComboBox(Frame1), "Combo3");
    Combo1 = named(new ComboBox(Frame1), "Combo1");
    Combo2 = named(new ComboBox(Frame1), "Combo2");

    label(Frame1, "室号", 10, 24, 44);
    Text1[0]->setGeometry(56, 24, 110, 22);
    Text1[7]->setGeometry(170, 24, 44, 22);
    label(Frame1, "室号(英文)", 224, 24, 70);
    Text1[8]->setGeometry(296, 24, 100, 22);
    Text1[9]->setGeometry(400, 24, 44, 22);
    label(Frame1, "所处层次", 454, 24);
    Text1[2]->setGeometry(516, 24, 110, 22);
    label(Frame1, "段号", 10, 56, 44);
    Combo3->setGeometry(56, 56, 158, 22);
    label(Frame1, "产业编号", 224, 56);
    Text1[1]->setGeometry(296, 56, 148, 22);
    label(Frame1, "房型", 454, 56);
    Text1[3]->setGeometry(516, 56, 110, 22);
    label(Frame1, "车位面积", 10, 88);
    Text1[6]->setGeometry(72, 88, 142, 22);
    label(Frame1, "住房面积", 224, 88);
    Text1[5]->setGeometry(296, 88, 148, 22);
    label(Frame1, "建筑面积", 454, 88);
    Text1[4]->setGeometry(516, 88, 110, 22);
    label(Frame1, "房屋性质", 10, 120);
    Combo1->setGeometry(72, 120, 142, 22);
    label(Frame1, "分等收费标准", 224, 120, 84);
    Combo2->setGeometry(310, 120, 316, 22);
    lblGradedInfo = named(new QLabel(Frame1), "lblGradedInfo");
    lblGradedInfo->setGeometry(10, 152, 616, 22);
    lblGradedInfo->setStyleSheet("color: red;");

    Command3[0] = named(new QPushButton("▶", this), "Command3(0)");
    Command3[1] = named(new QPushButton("◀", this), "Command3(1)");
    Command3[0]->setGeometry(10, 236, 32, 28);
    Command3[1]->setGeometry(46, 236, 32, 28);
    Command9 = named(new QPushButton("输入新的数据", this), "Command9");
    Command9->setGeometry(90, 236, 110, 28);
    Command1 = named(new QPushButton("确定(&R)", this), "Command1");
    Command1->setGeometry(206, 236, 96, 28);
    Command8 = named(new QPushButton("修改门牌数据", this), "Command8");
    Command8->setGeometry(308, 236, 110, 28);
    Command2 = named(new QPushButton("关闭", this), "Command2");
    Command2->setGeometry(550, 236, 96, 28);

    Frame3 = named(new QGroupBox("收费标准设置", this), "Frame3");
    Frame3->setGeometry(10, 272, 636, 250);
    setupStandardsFrame();

    List1 = named(new ListBox(this), "List1");
    List1->setGeometry(10, 44, 636, 478);
    List1->hide();

    for (QPushButton* b : {Command11, Command3[0], Command3[1], Command9, Command1, Command8, Command2}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // Until an opener shows them.
    Command11->hide();
    Command3[0]->hide();
    Command3[1]->hide();
    Command8->hide();
    Command9->setEnabled(false);
    Combo2->setEnabled(false);

    const QList<QWidget*> order{Text1[0], Text1[7], Text1[8], Text1[9], Text1[1], Text1[2],
                                Text1[3], Text1[6], Text1[5], Text1[4], Combo1,   Command1};
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    QList<QWidget*> boxes;
    for (QLineEdit* e : Text1) boxes << e;
    new EnterMovesFocus(this, boxes);
    selectAllOnFocus(boxes);
    attachDecimalKeyFilter(*Text1[2]);
    attachDecimalKeyFilter(*Text1[4]);
    attachDecimalKeyFilter(*Text1[5]);

    for (QLineEdit* e : Text1) connect(e, &QLineEdit::textChanged, this, [this] { titleChanged(); });
    connect(Text1[5], &QLineEdit::textChanged, this, [this] { areaChanged(); });
    connect(Text1[6], &QLineEdit::textChanged, this, [this] { areaChanged(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3[0], &QPushButton::clicked, this, [this] { Command3_Click(0); });
    connect(Command3[1], &QPushButton::clicked, this, [this] { Command3_Click(1); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    List1->Click = [this] { List1_Click(); };
    Combo2->Click = [this] { Combo2_Click(); };

    Form_Load();
}

void frm室数据输入New::Form_Load()
{
    clearStandards();
    RunHandler([this] {
        WaitCursor wait;
        Combo1->Clear();
        natureCodes_.clear();
        Combo1->AddItem(kNone);
        for (const HouseNature& nature : HouseNatures()) {
            Combo1->AddItem(nature.code + u' ' + nature.name);
            natureCodes_.push_back(nature.code);
        }
        List2->Clear();
        chargeItems_ = DailyChargeItems();
        for (const ChargeItem& item : chargeItems_) List2->AddItem(item.entryText());
    });
}

void frm室数据输入New::prepareForBuilding(qint64 buildingId, const QString& officeCode,
                                       const std::vector<RoomEntry>& rooms)
{
    List1->Clear();
    for (const RoomEntry& r : rooms) List1->AddItem(r.text, r.S_ID);
    buildingId_ = buildingId;
    Command8->hide();
    Command9->setEnabled(true);
    Command3[0]->show();
    Command3[1]->show();
    Command11->show();
    officeCode_ = officeCode;
    applyEditRight(!IsPropertyEditLocked(officeCode));
}

void frm室数据输入New::prepareForDashboard(const QString& buildingAddress, const std::vector<RoomEntry>& rooms,
                                        int selectedIndex, qint64 buildingId, const QString& officeCode,
                                        bool canEdit)
{
    buildingAddress_ = buildingAddress;
    List1->Clear();
    for (const RoomEntry& r : rooms) List1->AddItem(r.text, r.S_ID);
    preselectedIndex_ = selectedIndex;
    buildingId_ = buildingId;
    officeCode_ = officeCode;
    Command8->show();
    Command9->setEnabled(false);
    Command3[0]->hide();
    Command3[1]->hide();
    applyEditRight(canEdit);
}

void frm室数据输入New::applyEditRight(bool canEdit)
{
    for (int i : {4, 5, 6}) Text1[size_t(i)]->setReadOnly(!canEdit);
    CanEdit = canEdit;
}

void frm室数据输入New::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (activated_) return;
    activated_ = true;
    Form_Activate();
}

void frm室数据输入New::keyPressEvent(QKeyEvent* event)
{
    // No button is the cancel button: Escape closes nothing.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

void frm室数据输入New::Form_Activate()
{
    RunHandler([this] {
        WaitCursor wait;
        fillGradedStandards();
        fillSections();
        lblGradedInfo->clear();
        gradedAmount_.clear();
        if (preselectedIndex_ >= 0 && preselectedIndex_ < List1->ListCount()) {
            // Coming back from the house-number editor the entry is still selected: load it again.
            if (List1->ListIndex() == preselectedIndex_) loadSelectedRoom();
            else List1->setListIndex(preselectedIndex_);
        }
        if (!CanEdit) {
            Command4->setEnabled(false);
            Command5->setEnabled(false);
            Command6->setEnabled(false);
        }
    });
}

void frm室数据输入New::fillGradedStandards()
{
    Combo2->Clear();
    Combo2->AddItem(kNone);
    gradedStandards_ = GradedStandardsOfOffice(officeCode_);
    for (const GradedStandard& s : gradedStandards_) Combo2->AddItem(s.entryText());
}

void frm室数据输入New::fillSections()
{
    Combo3->Clear();
    Combo3->AddItem(kNone);
    const Rows rows = db().query("SELECT 段号 FROM 公寓电梯分摊段号设置 WHERE 管理处 = ? AND 段号 IS NOT NULL "
                                 "ORDER BY length(段号), 段号",
                                 {officeCode_});
    for (const Row& r : rows) Combo3->AddItem(r.text(0));
}

void frm室数据输入New::titleChanged() { Text3->setText(Text1[0]->text() + Text1[7]->text()); }

void frm室数据输入New::areaChanged()
{
    // Rooms show their stored 建筑面积; only changes made here recompute it.
    if (filling_) return;
    Text1[4]->setText(AreaSumText(Text1[5]->text(), Text1[6]->text()));
}

void frm室数据输入New::setRoomBoxes(const QStringList& texts)
{
    const QScopedValueRollback<bool> filling(filling_, true);
    for (int i = 0; i < 10; ++i) Text1[size_t(i)]->setText(texts.value(i));
}

void frm室数据输入New::List1_Click() { loadSelectedRoom(); }

void frm室数据输入New::loadSelectedRoom()
{
    const int index = List1->ListIndex();
    if (index < 0) {
        clearStandards();
        Frame3->setEnabled(false);
        return;
    }
    RunHandler([this, index] {
        const qint64 roomId = List1->ItemData(index).toLongLong();
        const auto row = db().queryOne("SELECT 室, 字, 室_ENG, 字_ENG, S_CYBH, 层次, 房型, 建筑面积, S_symj, 车位面积, "
                                       "段, 分等收费标准, 房屋性质 FROM 室表 WHERE S_ID = ?",
                                       {roomId});
        unlistedSection_ = QVariant();
        unlistedGradedStandard_ = QVariant();
        if (!row) {
            Text3->clear();
            loadedIndex_ = -1;
        } else {
            QStringList texts;
            for (int i = 0; i < 10; ++i) {
                const QString column = QString::fromUtf8(kRoomColumns[i]);
                texts << (isNumericBox(i) ? PlainNumber(row->value(column)) : row->text(column));
            }
            setRoomBoxes(texts);

            if (row->isNull("房屋性质")) {
                Combo1->setListIndex(0);
                Combo1->setEnabled(true);
            } else {
                const auto it = std::find(natureCodes_.begin(), natureCodes_.end(), row->text("房屋性质"));
                if (it != natureCodes_.end()) Combo1->setListIndex(int(it - natureCodes_.begin()) + 1);
                // A nature once given is changed by the house-nature screen only.
                Combo1->setEnabled(false);
            }

            Combo2->setListIndex(0);
            if (row->isNull("分等收费标准")) {
                Combo2->setEnabled(true);
            } else {
                const QString code = row->text("分等收费标准");
                int found = -1;
                for (size_t k = 0; k < gradedStandards_.size(); ++k)
                    if (gradedStandards_[k].code == code) found = int(k);
                if (found >= 0) {
                    // Disabled first, so that showing the stored standard adds no charge standard.
                    Combo2->setEnabled(false);
                    Combo2->setListIndex(found + 1);
                } else {
                    unlistedGradedStandard_ = code;
                }
            }

            Combo3->setListIndex(0);
            if (!row->isNull("段")) {
                const int found = Combo3->findText(row->text("段"));
                if (found > 0) Combo3->setListIndex(found);
                else unlistedSection_ = row->text("段");
            }

            Text3->setText(buildingAddress_ + List1->List(index));
            loadedIndex_ = index;
        }

        hideCellEditor();
        Command4->setText(QStringLiteral("新增"));
        listStandards(roomId, !CanEdit);
        Frame3->setEnabled(true);
        if (CanEdit) {
            Command4->setEnabled(true);
            Command5->setEnabled(true);
            Command6->setEnabled(false);
        }
        List1->hide();
    });
}

QVariant frm室数据输入New::chosenNature() const
{
    const int index = Combo1->ListIndex();
    if (index <= 0) return {};
    return natureCodes_[size_t(index - 1)];
}

QVariant frm室数据输入New::chosenGradedStandard() const
{
    const int index = Combo2->ListIndex();
    if (index <= 0) return loadedIndex_ >= 0 ? unlistedGradedStandard_ : QVariant();
    return gradedStandards_[size_t(index - 1)].code;
}

QVariant frm室数据输入New::chosenSection() const
{
    const int index = Combo3->ListIndex();
    if (index <= 0) return loadedIndex_ >= 0 ? unlistedSection_ : QVariant();
    return Combo3->List(index);
}

bool frm室数据输入New::checkRoomValues(QVariantList& numbers)
{
    struct NumberBox { int index; const char* message; };
    numbers.clear();
    for (const NumberBox& b : {NumberBox{2, "非法所处层次"}, NumberBox{4, "非法建筑面积"}, NumberBox{5, "非法住房面积"},
                               NumberBox{6, "非法车位面积"}}) {
        const auto number = LeadingNumberColumnText(Text1[size_t(b.index)]->text());
        if (!number) {
            MsgBox(QString::fromUtf8(b.message), vb::vbInformation);
            Text1[size_t(b.index)]->setFocus();
            return false;
        }
        numbers << *number;
    }
    return true;
}

void frm室数据输入New::Command1_Click()
{
    RunHandler([this] {
        if (Text3->text().isEmpty()) {
            MsgBox("请输入室编号或门牌号");
            Text1[0]->setFocus();
            return;
        }
        if (IsPropertyEditLocked(officeCode_)) {
            MsgBox(kPropertyLockedMessage, vb::vbInformation);
            return;
        }
        if (loadedIndex_ < 0 && buildingId_ == 0) {
            MsgBox("请先选择门牌", vb::vbInformation);
            return;
        }
        WaitCursor wait;
        if (loadedIndex_ >= 0) saveLoadedRoom(List1->ItemData(loadedIndex_).toLongLong());
        else insertRoom();
    });
}

void frm室数据输入New::saveLoadedRoom(qint64 roomId)
{
    QVariantList numbers;
    if (!checkRoomValues(numbers)) return;
    const QVariant nature = chosenNature();
    bool natureGiven = false;
    {
        Transaction t(db());
        const auto stored = db().queryOne("SELECT 房屋性质 FROM 室表 WHERE S_ID = ?", {roomId});
        if (!stored) return;   // the room no longer exists
        db().exec("UPDATE 室表 SET 室 = ?, 字 = ?, 室_ENG = ?, 字_ENG = ?, S_CYBH = ?, 层次 = ?, 房型 = ?, 建筑面积 = ?, "
                  "S_symj = ?, 车位面积 = ?, 段 = ?, 分等收费标准 = ? WHERE S_ID = ?",
                  {textOrNull(Text1[0]->text()), textOrNull(Text1[7]->text()), textOrNull(Text1[8]->text()),
                   textOrNull(Text1[9]->text()), textOrNull(Text1[1]->text()), numbers[0], textOrNull(Text1[3]->text()),
                   numbers[1], numbers[2], numbers[3], chosenSection(), chosenGradedStandard(), roomId});
        if (stored->isNull("房屋性质") && !nature.isNull()) {
            // Only a room still without a nature gets its first one here.
            if (db().exec("UPDATE 室表 SET 房屋性质 = ? WHERE S_ID = ? AND 房屋性质 IS NULL", {nature, roomId}) == 1) {
                addNatureHistory(roomId, nature.toString(), QStringLiteral("第一次输入"));
                natureGiven = true;
            }
        }
        t.commit();
    }
    List1->item(loadedIndex_)->setText(Text1[0]->text() + Text1[7]->text());
    if (natureGiven) Combo1->setEnabled(false);
}

void frm室数据输入New::insertRoom()
{
    QVariantList numbers;
    if (!checkRoomValues(numbers)) return;
    const QVariant nature = chosenNature();
    qint64 roomId = 0;
    {
        Transaction t(db());
        roomId = db().insert(
            "INSERT INTO 室表 (L_ID, 室, 字, 室_ENG, 字_ENG, S_CYBH, 层次, 房型, 建筑面积, S_symj, 车位面积, 段, "
            "分等收费标准, 房屋性质, 开始日期) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {buildingId_, textOrNull(Text1[0]->text()), textOrNull(Text1[7]->text()), textOrNull(Text1[8]->text()),
             textOrNull(Text1[9]->text()), textOrNull(Text1[1]->text()), numbers[0], textOrNull(Text1[3]->text()),
             numbers[1], numbers[2], numbers[3], chosenSection(), chosenGradedStandard(), nature,
             Now().toString("yyyy-MM-dd HH:mm:ss")},
            "S_ID");
        if (!nature.isNull()) addNatureHistory(roomId, nature.toString(), QStringLiteral("新增室数据输入"));
        t.commit();
    }
    List1->AddItem(Text1[0]->text() + Text1[7]->text(), roomId);
    setRoomBoxes({});
    clearStandards();
    hideCellEditor();
    Text1[0]->setFocus();
    Text3->clear();
}

void frm室数据输入New::addNatureHistory(qint64 roomId, const QString& natureCode, const QString& remark)
{
    db().exec("INSERT INTO WYXZ_GG (S_ID, FWXZ_DH, GG_GGRQ, GG_SM, CZY_DH, UpdateDate) VALUES (?, ?, ?, ?, ?, ?)",
              {roomId, natureCode, Today().toString("yyyy-MM-dd"), remark, gUserId,
               Now().toString("yyyy-MM-dd HH:mm:ss")});
}

void frm室数据输入New::Command2_Click() { close(); }

void frm室数据输入New::Command3_Click(int Index)
{
    RunHandler([this, Index] {
        const int count = List1->ListCount();
        if (count == 0) return;
        const int index = List1->ListIndex();
        if (Index == 0) {
            if (index < count - 1) List1->setListIndex(index + 1);
        } else if (index > 0) {
            List1->setListIndex(index - 1);
        }
    });
}

void frm室数据输入New::Command8_Click()
{
    RunHandler([this] {
        const auto building = db().queryOne(
            QStringLiteral("SELECT L_ID, %1 FROM 楼表 WHERE L_ID = ?").arg(kHouseNumberNameColumns), {buildingId_});
        if (!building) return;
        frm门牌号数据输入 editor(this);
        editor.prepareSingleBuilding(officeCode_, buildingId_, HouseNumberName(*building));
        ExecModal(editor);
        Form_Activate();
    });
}

void frm室数据输入New::Command9_Click()
{
    setRoomBoxes({});
    clearStandards();
    hideCellEditor();
    Text1[0]->setFocus();
    List1->hide();
    Text3->clear();
    buildingAddress_.clear();
    Frame3->setEnabled(false);
    Combo1->setEnabled(true);
    loadedIndex_ = -1;
}

void frm室数据输入New::Command11_Click()
{
    if (List1->isHidden()) {
        List1->show();
        List1->raise();
    } else {
        List1->hide();
    }
}
