/*
 * Asks the user for a font in a modal dialog and returns the answer as a plain value. The
 * constructor copies the preset into the controls and keeps its face name apart, since the face
 * box may show an installed substitute instead. choice() reads the controls back and compares the
 * shown face with that stored name.
 */
#include "platform/FontChoiceDialog.h"

#include "platform/FormBuilder.h"
#include "platform/Messages.h"
#include "platform/canvas/FontSubstitution.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>

FontChoiceDialog::FontChoiceDialog(const FontChoice& preset, QWidget* parent) : QDialog(parent), presetFace_(preset.face)
{
    setWindowTitle(QStringLiteral("字体"));
    faceBox = named(new QFontComboBox(this), "faceBox");
    sizeBox = named(new QDoubleSpinBox(this), "sizeBox");
    boldBox = named(new QCheckBox(QStringLiteral("粗体"), this), "boldBox");
    italicBox = named(new QCheckBox(QStringLiteral("斜体"), this), "italicBox");
    buttons = named(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this), "buttons");
    // The range comes before the value because a spin box clamps to its current range: a preset of
    // 120 would become 99.99 under Qt's default maximum.
    sizeBox->setRange(1, 1638);
    sizeBox->setDecimals(2);
    sizeBox->setValue(preset.size);
    boldBox->setChecked(preset.bold);
    italicBox->setChecked(preset.italic);
    // A stored face the machine lacks shows as the installed font that stands for it.
    faceBox->setCurrentFont(QFont(InstalledFontFamily(preset.face)));
    form::column(this, {form::Fields().add("字体", faceBox).next().add("字号", sizeBox).next().add(form::row({boldBox, italicBox})).layout(),
                        buttons});
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

FontChoice FontChoiceDialog::choice() const
{
    const QString face = faceBox->currentFont().family();
    // An untouched face keeps the stored name rather than its stand-in's.
    const bool untouched = face == InstalledFontFamily(presetFace_);
    // If stored face A is shown as B, leaving B returns A, and picking C returns C.
    return {untouched ? presetFace_ : face, sizeBox->value(), boldBox->isChecked(), italicBox->isChecked()};
}

FontChoice ChooseFont(const FontChoice& preset, QWidget* parent)
{
    FontChoiceDialog dialog(preset, parent);
    if (ExecModal(dialog) != QDialog::Accepted) return preset;
    return dialog.choice();
}
