/*
 * Declares the About dialog, whose constructor builds the child widgets and then calls FormCreate.
 */
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace pelto {

class TFrmAbout : public QDialog {
public:
    explicit TFrmAbout(QWidget* parent = nullptr);

    void FormCreate();
    void BtnCloseClick();

    QLabel* Image1;
    QPushButton* BtnClose;
};

} // namespace pelto
