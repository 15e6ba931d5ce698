// Choosing a font: face (from the installed fonts), size in points, bold and italic, in and out.
#pragma once
#include <QDialog>
#include <QString>

class QCheckBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QFontComboBox;

struct FontChoice {
    QString face;
    double size = 9;
    bool bold = false;
    bool italic = false;
};

class FontChoiceDialog : public QDialog {
public:
    explicit FontChoiceDialog(const FontChoice& preset, QWidget* parent = nullptr);
    FontChoice choice() const;

    QFontComboBox* faceBox;
    QDoubleSpinBox* sizeBox;
    QCheckBox* boldBox;
    QCheckBox* italicBox;
    QDialogButtonBox* buttons;

private:
    QString presetFace_;
};

// Runs the dialog (through ExecModal); a cancel hands the preset back.
FontChoice ChooseFont(const FontChoice& preset, QWidget* parent = nullptr);
