/*
 * Builds the camera page's window from the bound controls of ParamPageWidget, placed by hand from
 * top to bottom. The constructor adds the time, three checks and two groups that Setting makes
 * from different control numbers. What the controls show and what an edit does is left to the base
 * class.
 */
#include "qt/pages/CParam_Camera.h"

#include "editor/ActionEditorPages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace moxel {

// OwnLayout picks the base constructor that adds no layout; a widget takes only one, so a second
// one made here would be refused.
CParam_Camera::CParam_Camera(ParamPage& page, ActionEditorDialog& dialog)
    : ParamPageWidget(page, dialog, OwnLayout{}) {
    using P = CameraPage;
    auto* layout = new QVBoxLayout(this);
    auto* time = new QGroupBox(QStringLiteral("Time (seconds)"), this);
    (new QHBoxLayout(time))->addWidget(Edit(P::kTime));
    layout->addWidget(time);
    layout->addWidget(Check(P::kLongWay));
    layout->addWidget(Check(P::kSmooth));
    layout->addWidget(Check(P::kRevert));
    layout->addWidget(Setting("Setting One", P::kRotationOneX, P::kRotationOneY, P::kPositionOneX,
                              P::kHeightOne, P::kPositionOneZ, P::kGraphicOne));
    layout->addWidget(Setting("Setting Two", P::kRotationTwoX, P::kRotationTwoY, P::kPositionTwoX,
                              P::kHeightTwo, P::kPositionTwoZ, P::kGraphicTwo));
    layout->addStretch();
}

// The controls are created as children of the page and move under their group box when its layout
// takes them in.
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
