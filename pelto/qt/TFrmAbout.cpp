/*
 * Builds the About dialog: an emblem painted in code, a version line, a purpose line and a Close
 * button in one centred column. The constructor creates and connects the widgets, then calls
 * FormCreate, which colours the background. Close goes through BtnCloseClick, which ends the
 * dialog as accepted.
 */
#include "qt/TFrmAbout.h"

#include "qt/FontScale.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelto {

namespace {

// The editor's emblem, drawn here so that the program needs no image files, at the screen's
// own pixels.
QPixmap Emblem(qreal ratio) {
    QPixmap pixmap(QSize(210, 120) * ratio);
    // Set before the painter opens, so that all drawing below uses the logical 210 x 120 area; at
    // a ratio of 2 the pixmap holds 420 x 240 pixels.
    pixmap.setDevicePixelRatio(ratio);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 120);
    sky.setColorAt(0, QColor(40, 60, 90));
    sky.setColorAt(1, QColor(150, 120, 70));
    painter.fillRect(QRect(0, 0, 210, 120), sky);
    painter.setPen(QPen(QColor(230, 200, 90), 3));
    // Three bars 40 units long, each 25 further right and 10 higher than the one before: x 20 to
    // 60 at y 95, 45 to 85 at 85, 70 to 110 at 75.
    for (int i = 0; i < 3; ++i)
        painter.drawLine(20 + i * 25, 95 - i * 10, 60 + i * 25, 95 - i * 10);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(34);
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 179));
    painter.drawText(QRect(0, 10, 210, 60), Qt::AlignCenter, "PELTO");
    return pixmap;
}

} // namespace

TFrmAbout::TFrmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName("FrmAbout");
    setWindowTitle("About");
    setFixedSize(FontScaled(QSize(372, 307), this));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Image1 = new QLabel;
    Image1->setObjectName("Image1");
    Image1->setFixedSize(210, 120);
    Image1->setPixmap(Emblem(devicePixelRatioF()));
    auto* version = new QLabel("V 1.0");
    version->setObjectName("LblVersion");
    auto* purpose = new QLabel("Editor for Corvane squad files");
    purpose->setObjectName("LblPurpose");
    BtnClose = new QPushButton("Close");
    BtnClose->setObjectName("BtnClose");
    BtnClose->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Image1, 0, Qt::AlignHCenter);
    layout->addWidget(version, 0, Qt::AlignHCenter);
    layout->addWidget(purpose, 0, Qt::AlignHCenter);
    layout->addStretch();
    layout->addWidget(BtnClose, 0, Qt::AlignHCenter);

    connect(BtnClose, &QPushButton::clicked, this, [this] { BtnCloseClick(); });
    FormCreate();
}

// Changes a copy of the current palette, so the roles other than Window keep their colours.
void TFrmAbout::FormCreate() {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(255, 255, 179));
    setPalette(colours);
    setAutoFillBackground(true);
}

void TFrmAbout::BtnCloseClick() {
    accept();
}

} // namespace pelto
