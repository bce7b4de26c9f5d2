#pragma once
// The edit window: one squad's values and the quantity to add. The main window fills it,
// shows it modally and reads it back.

#include "squadfile/SquadRecord.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace pelto {

class UserInterface;

class TFrmEdit : public QDialog {
public:
    explicit TFrmEdit(UserInterface& ui, QWidget* parent = nullptr);

    // True when every character is a digit 0-9.
    static bool IsNumber(const QString& text);
    // One or two digits.
    bool ValidateQty() const;
    // The quantity entered; 0 unless ValidateQty holds.
    int Quantity() const;
    // The five values as shown (the chosen items and the texts of the two fields).
    SquadRecord Values() const;

    void Button1Click(); // OK
    void Button2Click(); // Cancel

    QComboBox* CbSquad;
    QComboBox* CbConfig;
    QLineEdit* EdtWeapon;
    QLineEdit* EdtEquipment;
    QComboBox* CbShip;
    QLineEdit* EdtQuantity;
    QPushButton* Button1;
    QPushButton* Button2;

private:
    UserInterface& ui;
};

// Record texts are kept as the file's bytes; Latin-1 maps every byte to one character and
// back, so a text that is shown and written back unchanged keeps its bytes.
QString ShownText(const std::string& bytes);
std::string StoredText(const QString& text);

} // namespace pelto
