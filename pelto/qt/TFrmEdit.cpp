/*
 * Builds the squad edit dialog and turns what the user enters into a SquadRecord. The constructor
 * leaves the boxes and fields empty; the caller fills them, shows the dialog and then reads Values
 * and Quantity. OK accepts only when ValidateQty holds, while Cancel rejects without any check.
 * Texts pass between the widgets and the record's bytes through ShownText and StoredText.
 */
#include "qt/TFrmEdit.h"

#include "qt/FontScale.h"
#include "qt/UserInterface.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <limits>

namespace pelto {

namespace {

QLabel* MakeLabel(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

// A line break would split the record's line in the file and shift every line after it.
QString SingleLine(QString text) {
    text.remove('\r');
    text.remove('\n');
    return text;
}

} // namespace

// The length is passed along, so a zero byte inside the text does not cut it short.
QString ShownText(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string StoredText(const QString& text) {
    QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Keeps a reference to ui, which must outlive the dialog.
TFrmEdit::TFrmEdit(UserInterface& ui, QWidget* parent) : QDialog(parent), ui(ui) {
    setObjectName("FrmEdit");
    setFixedSize(FontScaled(QSize(394, 271), this));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    CbSquad = new QComboBox;
    CbSquad->setObjectName("CbSquad");
    CbConfig = new QComboBox;
    CbConfig->setObjectName("CbConfig");
    EdtWeapon = new QLineEdit;
    EdtWeapon->setObjectName("EdtWeapon");
    EdtEquipment = new QLineEdit;
    EdtEquipment->setObjectName("EdtEquipment");
    // A weapon or equipment text read from a file may be longer than an edit field takes by
    // default; shortening it would change the file on the next save.
    for (QLineEdit* text : {EdtWeapon, EdtEquipment})
        text->setMaxLength(std::numeric_limits<int>::max());
    CbShip = new QComboBox;
    CbShip->setObjectName("CbShip");
    EdtQuantity = new QLineEdit;
    EdtQuantity->setObjectName("EdtQuantity");
    Button1 = new QPushButton("OK");
    Button1->setObjectName("Button1");
    Button1->setDefault(true);
    Button2 = new QPushButton("Cancel");
    Button2->setObjectName("Button2");

    auto* group = new QGroupBox("Squad Information");
    auto* form = new QFormLayout(group);
    form->addRow(MakeLabel("Squad:", CbSquad), CbSquad);
    form->addRow(MakeLabel("Configuration:", CbConfig), CbConfig);
    form->addRow(MakeLabel("Special Weapon:", EdtWeapon), EdtWeapon);
    form->addRow(MakeLabel("Special Equipment:", EdtEquipment), EdtEquipment);
    form->addRow(MakeLabel("Drop Ship:", CbShip), CbShip);
    form->addRow(MakeLabel("Quantity:", EdtQuantity), EdtQuantity);
    EdtQuantity->setMaximumWidth(FontScaled(60, this));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    // Puts the dialog's middle on the middle of the usable screen: at 394 x 271 on a free 1920 x
    // 1080 area, (959, 539) minus (196, 135) gives (763, 404).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// An empty text passes, as the loop finds nothing to refuse; ValidateQty rules it out by length.
// Comparing with '0' and '9' also refuses the digits of other scripts.
bool TFrmEdit::IsNumber(const QString& text) {
    for (QChar c : text)
        if (c < QChar('0') || c > QChar('9'))
            return false;
    return true;
}

// Admits "0" to "99" and forms such as "07"; a sign, a space or a third digit fails.
bool TFrmEdit::ValidateQty() const {
    QString text = EdtQuantity->text();
    return (text.size() == 1 || text.size() == 2) && IsNumber(text);
}

int TFrmEdit::Quantity() const {
    return ValidateQty() ? EdtQuantity->text().toInt() : 0;
}

// A box with no item chosen gives an empty text.
SquadRecord TFrmEdit::Values() const {
    return {StoredText(CbSquad->currentText()), StoredText(CbConfig->currentText()),
            StoredText(SingleLine(EdtWeapon->text())), StoredText(SingleLine(EdtEquipment->text())),
            StoredText(CbShip->currentText())};
}

// After the message the dialog stays open with its entries kept, so the quantity can be corrected.
void TFrmEdit::Button1Click() {
    if (ValidateQty())
        accept();
    else
        ui.ShowMessage("ERROR: Quantity is not numeric.", kApplicationTitle);
}

void TFrmEdit::Button2Click() {
    reject();
}

} // namespace pelto
