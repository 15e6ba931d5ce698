// The designer's layout files: saving, loading a type, clearing the page, the paper command and
// the raw editor of the element file.
#include "receivables/layout/document_designer/frm特殊单据格式设置.h"

#include "platform/FormBuilder.h"
#include "platform/HandlerErrors.h"
#include "platform/Messages.h"
#include "receivables/layout/NoticeLayoutSave.h"
#include "receivables/notices/NoticeRenderer.h"
#include "shell/Globals.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QPlainTextEdit>
#include <QRegularExpression>

using namespace notice_layout;

namespace {
// Both the save and the load commands report through this title, so their messages look alike.
const QString kFilesBoxTitle = QStringLiteral("系统提示");

void filesInform(const QString& text) { MsgBox(text, vb::vbInformation, kFilesBoxTitle); }

// Handed to Page.load as its measuring function, so the page model gets a label's width without
// knowing about fonts.
float filesMeasuredWidth(const LayoutElement& e) { return float(LabelSize(e).width()); }
} // namespace

// Name and paper are checked before anything is written, and each refusal leaves the files alone.
// The type joins List8 after a successful write, so a failed save adds no entry.
void frm特殊单据格式设置::SaveLayout()
{
    const QString name = Text1->text();
    const PaperSize paper{Text3[0]->text(), Text3[1]->text()};
    switch (CheckSave(name, paper)) {
    case SaveCheck::UnusableName: filesInform(kUnusableTypeName); return;
    case SaveCheck::BadPaper: filesInform(kBadPaper); return;
    case SaveCheck::Ok: break;
    }
    try {
        SaveNoticeLayout(db(), name, paper, Page.elementsInFileOrder());
    } catch (const LayoutFileError& error) {
        filesInform(SaveFailedMessage(error.number(), error.description()));
        return;
    } catch (const std::exception& error) {
        filesInform(SaveFailedMessage(int(ErrorNumber(error)), ErrorDescription(error)));
        return;
    }
    // The match is exact and case-sensitive, so saving a known type again adds no second entry,
    // while a name differing in case counts as a new type.
    if (List8->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty()) List8->AddItem(name);
    filesInform(kSaved);
}

void frm特殊单据格式设置::PreviewLayout()
{
    const PaperSize paper{Text3[0]->text(), Text3[1]->text()};
    if (!IsValidPaper(paper)) {
        filesInform(kBadPaper);
        return;
    }
    // The elements go through the file's own text form and are parsed back, so the preview draws
    // the records a reader gets from those lines and not the widgets on the page.
    const auto records = ParseLayout(LayoutLines(Page.elementsInFileOrder()).join('\n')).records;
    QImage image;
    RunHandler([&] { image = payment_notice::LayoutPreviewImage(records, *PaperLength(paper.width), *PaperLength(paper.height)); });
    QDialog window(this);
    window.setObjectName("预览");
    window.setWindowTitle("预览");
    auto* page = new QLabel(&window);
    page->setObjectName("picPreview");
    page->setPixmap(QPixmap::fromImage(image));
    auto* scroll = new QScrollArea(&window);
    scroll->setWidget(page);
    scroll->setAlignment(Qt::AlignCenter);
    form::column(&window, {{scroll, 1}});
    // 40 pixels are added to each side for the surroundings, up to 1000 by 760. An image of 794 by
    // 1123 gives a window of 834 by 760, and the scroll area reaches the rest.
    window.resize(std::min(image.width() + 40, 1000), std::min(image.height() + 40, 760));
    ExecModal(window);
}

void frm特殊单据格式设置::List8_Click()
{
    if (List8->ListIndex() < 0) return;
    loadType(List8->Text());
}

// The page is cleared before the name is checked, so a refused name leaves an empty page and not
// the previous type's elements. Changes not yet saved are dropped.
void frm特殊单据格式设置::loadType(const QString& name)
{
    清空();
    if (!IsUsableTypeName(name)) {
        filesInform(kUnusableTypeName);
        return;
    }
    RunHandler([&] {
        LoadedLayout layout = ReadLayout(name);
        // An element flagged 0 is not placed; any other flag is, and is written back as -1.
        std::erase_if(layout.elements.records, [](const LayoutRecord& r) { return r.shown == 0; });
        Text3[0]->setText(layout.paper.width);
        Text3[1]->setText(layout.paper.height);
        picPrint->setSizeMm(float(*PaperLength(layout.paper.width)), float(*PaperLength(layout.paper.height)));
        Form_Activate();

        Page.load(layout.elements.records, TodayCaption(), filesMeasuredWidth);
        // Widgets in file order, so that a later line of the file lies on top.
        std::map<int, int> placed;
        // Rebuilds the keys by counting within each kind: records of kinds A, B, A become A1, B1,
        // A2. The count has to agree with the numbering in Page.load, which is why hidden records
        // are erased before both.
        for (const LayoutRecord& record : layout.elements.records) {
            const ElementKey key{ElementKind(record.kind), ++placed[record.kind]};
            // Lines have no widget; the page paints them. The counter has already moved on, so
            // skipping them disturbs no index.
            if (key.kind == ElementKind::LineElement) continue;
            createWidget(key);
            showElement(key);
        }
        showLineList();
        picPrint->update();
        // New child widgets stack above older ones, so the frame handles and the caption editor
        // must be brought back to the top after the loop.
        for (QWidget* handle : PicFocus) handle->raise();
        Text2->raise();

        if (layout.elementFileTooLarge) filesInform(kElementFileTooLarge);
        if (const auto unread = UnreadableLinesMessage(name, layout)) filesInform(*unread);
    });
}

void frm特殊单据格式设置::清空()
{
    for (auto& [slot, widget] : widgets_) delete widget;
    widgets_.clear();
    Page.clear();
    PointLine.reset();
    showPoints(false);
    showFrame(false);
    Text2->hide();
    showLineList();
    picPrint->update();
}

void frm特殊单据格式设置::Command1_Click()
{
    const PaperSize paper{Text3[0]->text(), Text3[1]->text()};
    if (!IsValidPaper(paper)) {
        filesInform(kBadPaper);
        return;
    }
    picPrint->setSizeMm(float(*PaperLength(paper.width)), float(*PaperLength(paper.height)));
    Form_Activate();
    PicZhiZhang->hide();
    // The paper is remembered as one line, for example "210,297". It is written after the page has
    // been resized, so a failing write does not undo the new size.
    RunHandler([&] { ReplaceFile(kLastPaperFileName, EncodeGbk(JoinLines({paper.width + ',' + paper.height}))); });
}

void frm特殊单据格式设置::showRawEditor()
{
    togglePanel(*PicTxt, 3, 1);
    // The toggle has just closed the panel, so there is nothing to load.
    if (PicTxt->isHidden()) return;
    Text4->clear();
    // The name is kept from the moment of opening, so Command8_Click writes back to the file that
    // was read even if Text1 has changed since.
    RawEditorType = Text1->text();
    if (!IsUsableTypeName(RawEditorType)) {
        PicTxt->hide();
        filesInform(kUnusableTypeName);
        return;
    }
    RunHandler([&] {
        bool tooLarge = false;
        const QString text = DecodeGbk(ReadElementFileBytes(RawEditorType, &tooLarge));
        if (tooLarge) {
            PicTxt->hide();
            filesInform(kElementFileTooLarge);
            return;
        }
        // The pair \r\n stands first in the pattern, or each Windows line end would count as two.
        // The text "a\r\nb\r\n" splits into "a", "b" and an empty piece, which is dropped. A split
        // yields at least one piece, so last() has something to read even for an empty file.
        QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        if (lines.last().isEmpty()) lines.removeLast();
        QString shown;
        for (const QString& line : lines) shown += line + '\n';
        Text4->setPlainText(shown);
    });
}

void frm特殊单据格式设置::Command8_Click(int index)
{
    if (index == 1) {
        PicTxt->hide();
        return;
    }
    const QString text = Text4->toPlainText();
    // Empty text is not written, but the type is still loaded again. A failed write returns here,
    // so the panel keeps the typed text.
    if (!text.isEmpty()
        && !RunHandler([&] { ReplaceFile(ElementFileName(RawEditorType), RawElementFileBytes(text)); }))
        return;
    loadType(RawEditorType);
}
