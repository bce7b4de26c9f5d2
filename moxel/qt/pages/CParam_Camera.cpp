#include "qt/pages/CParam_Camera.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace moxel {

CParam_Camera::CParam_Camera(ParamPage& page, ActionEditorDialog& dialog)
    : ParamPageWidget(page, dialog) {
    auto* layout = new QVBoxLayout(this);
    auto* time = new QGroupBox(QStringLiteral("Time (seconds)"), this);
    (new QHBoxLayout(time))->addWidget(Edit(1120));
    layout->addWidget(time);
    layout->addWidget(Check(1123));
    layout->addWidget(Check(1116));
    layout->addWidget(Check(1130));
    layout->addWidget(Setting("Setting One", 1121, 1122, 1117, 1118, 1119, 1129));
    layout->addWidget(Setting("Setting Two", 1124, 1125, 1126, 1127, 1128, 1131));
    layout->addStretch();
}

QWidget* CParam_Camera::Setting(const char* title, int rotationX, int rotationY, int x, int height,
                                int z, int graphic) {
    auto* group = new QGroupBox(QString::fromLatin1(title), this);
    auto* layout = new QVBoxLayout(group);
    auto* rotation = new QGroupBox(QStringLiteral("Rotation (X Y)"), group);
    auto* rotationFields = new QHBoxLayout(rotation);
    rotationFields->addWidget(Edit(rotationX));
    rotationFields->addWidget(Edit(rotationY));
    layout->addWidget(rotation);
    auto* position = new QGroupBox(QStringLiteral("Position (X, Height, Z)"), group);
    auto* positionFields = new QHBoxLayout(position);
    positionFields->addWidget(Edit(x));
    positionFields->addWidget(Edit(height));
    positionFields->addWidget(Edit(z));
    layout->addWidget(position);
    layout->addWidget(Button(graphic));
    return group;
}

} // namespace moxel
