// The designer's toolbar: the type guard, the panels it opens and closes, the four elements it adds,
// saving and closing; with the caption editor and the font dialog that element commands open.
#include "receivables/layout/document_designer/frm特殊单据格式设置.h"

#include "platform/FontChoiceDialog.h"
#include "platform/Messages.h"
#include "platform/canvas/FontSubstitution.h"
#include "receivables/layout/NoticeLayoutGeometry.h"
#include "shell/WindowHelpers.h"

#include <QFontComboBox>
#include <QLineEdit>

using namespace notice_layout;

void frm特殊单据格式设置::Toolbar1_ButtonClick(const QString& key)
{
    // Closing comes before the type check, so the window can be left without choosing a type.
    if (key == "Exit") {
        UnloadWindow(*this);
        return;
    }
    if (Text1->text().isEmpty()) {
        MsgBox(QStringLiteral("请选择单据类型！"), vb::vbInformation, QStringLiteral("系统提示"));
        Text1->setFocus();
        return;
    }
    const std::pair<const char*, ToolPanel*> panels[] = {
        {"ZhiZhang", PicZhiZhang}, {"Fields", PicDanju}, {"Item", PicXM},
        {"Line", PicLine},         {"Inf", PicGLC},      {"MXQD", Picture2},
    };
    // The panel keys are handled first and return; a key found neither here nor in the chain below
    // does nothing.
    for (const auto& [panelKey, panel] : panels) {
        if (key == QLatin1String(panelKey)) {
            togglePanel(*panel, 42, 1);
            return;
        }
    }
    if (key == "Change") showRawEditor();
    else if (key == "SAVE") SaveLayout();
    else if (key == "Caption") addToolbarElement(ElementKind::FreeText);
    else if (key == "DYRQ") addToolbarElement(ElementKind::PrintDate);
    else if (key == "HJ") addToolbarElement(ElementKind::Total);
    else if (key == "DX") addToolbarElement(ElementKind::TotalInCapitals);
    else if (key == "PR") PreviewLayout();
}

// Placing comes first on every call, so a panel that was moved reopens at the given spot. The
// toggle asks isHidden, which concerns the panel's own state, while isVisible also depends on its
// parents being shown.
void frm特殊单据格式设置::togglePanel(QWidget& panel, float left, float top)
{
    placeInViewport(panel, left, top);
    panel.setVisible(panel.isHidden());
    if (panel.isVisible()) panel.raise();
}

// Builds the element from the template font and a caption and tag by kind, then makes it current
// in the middle of the page. The default branch serves the total in capitals.
void frm特殊单据格式设置::addToolbarElement(ElementKind kind)
{
    LayoutElement e;
    e.kind = kind;
    e.fontName = kTemplateFontName;
    e.fontSize = kTemplateFontSize;
    switch (kind) {
    case ElementKind::FreeText:
        e.caption = QStringLiteral("请输入文字");
        // The number is read before the element is added, so its own index is not yet among the
        // taken ones. With 1 and 3 in use the tag becomes "文字2".
        e.tag = QStringLiteral("文字") + QString::number(SmallestFreeIndex(Page.indices(kind)));
        break;
    case ElementKind::PrintDate:
        e.caption = TodayCaption();
        e.tag = QStringLiteral("T");
        break;
    case ElementKind::Total:
        e.caption = QStringLiteral("合计金额");
        e.tag = QStringLiteral("C");
        break;
    default:
        e.caption = QStringLiteral("合计金额(大写)");
        e.tag = QStringLiteral("C");
        break;
    }
    makeCurrent(addElement(e));
    // The editor takes its place and text from the current element, so it can open only after
    // makeCurrent. The placeholder comes up selected, and typing replaces it.
    if (kind == ElementKind::FreeText) EditCaption();
}

// Any drag ends first, so that pointer movement does not carry the element away while its caption
// is edited. Without a current element no editor opens.
void frm特殊单据格式设置::EditCaption()
{
    Dragging = false;
    const LayoutElement* e = Page.current ? Page.element(*Page.current) : nullptr;
    if (!e) return;
    Text2->setFont(ElementFont(*e));
    // Text2 lies on the page like the elements, so their millimetres are converted without adding
    // the page's position.
    Text2->setGeometry(MmToPixels(e->left), MmToPixels(e->top), MmToPixels(e->width), MmToPixels(e->height));
    Text2->setText(e->caption);
    Text2->show();
    Text2->raise();
    Text2->setFocus();
    Text2->selectAll();
}

void frm特殊单据格式设置::SetElementFont(const ElementKey& key)
{
    LayoutElement* e = Page.element(key);
    if (!e) return;
    FontChoiceDialog dialog({e->fontName, e->fontSize, false}, this);
    dialog.faceBox->setFontFilters(QFontComboBox::ScalableFonts);
    // The filter may change the face shown; the element's own font stays preset.
    dialog.faceBox->setCurrentFont(QFont(InstalledFontFamily(e->fontName)));
    // Cancelling leaves the element's name and size untouched, as both are written only after this
    // point.
    if (ExecModal(dialog) != QDialog::Accepted) return;
    const FontChoice choice = dialog.choice();
    e->fontName = choice.face;
    e->fontSize = float(choice.size);
    // A different font changes the label's measured size, so the element has to be shown again and
    // not just repainted.
    showElement(key);
}
