/*
 * Edits a copy of the environment's values and gives it to the model on OK or Generate Light.
 * Typed values live in the controls, while the three colours and the sky's name are kept in
 * members, since a swatch only displays and the list may not show the name. Fields() joins both
 * sources. Imports go through the model at once, and the previews are then redrawn from its
 * document. The maps of swatches, colours and select buttons share one key, the swatch's control
 * number.
 */
#include "qt/EnvironmentDialog.h"

#include "document/MapDocument.h"
#include "qt/DialogControls.h"
#include "qt/ToolPanelPictures.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace moxel {

namespace {

constexpr int kSwatchWidth = 40;
constexpr int kSwatchHeight = 20;
constexpr int kPreviewSide = 96;

QColor ColourOf(std::uint32_t colour) {
    return QColor(ColourRed(colour), ColourGreen(colour), ColourBlue(colour));
}

// The chooser used unless another is put in its place; an empty result means that nothing was
// chosen.
std::optional<std::uint32_t> SystemColourChooser(std::uint32_t current, QWidget* parent) {
    const QColor chosen = QColorDialog::getColor(ColourOf(current), parent, "Color");
    // Qt returns an invalid colour when the user cancels.
    if (!chosen.isValid())
        return std::nullopt;
    return PackColour(std::uint32_t(chosen.red()), std::uint32_t(chosen.green()),
                      std::uint32_t(chosen.blue()));
}

// The fixed size holds from the start, so ShowSwatches can measure a label before the dialog is on
// screen.
QLabel* Picture(int control, int width, int height, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::number(control));
    label->setFixedSize(width, height);
    return label;
}

} // namespace

// The maps are filled first, then the groups take controls out of them, and signals are connected
// last, so that building the dialog triggers none of its handlers.
EnvironmentDialog::EnvironmentDialog(EnvironmentDialogModel& model, LightmapProgress& progress,
                                     QWidget* parent)
    : QDialog(parent), model(model), progress(progress), chooseColour(SystemColourChooser) {
    namespace C = EnvironmentControl;
    setWindowTitle(kEnvironmentCaption);
    const EnvironmentFields& f = model.Fields();
    // Must be filled before ShowSwatches, which looks up each swatch's colour with at() and would
    // throw on a missing one.
    colours = {{C::kFogColour, f.fogColour},
               {C::kSunColour, f.sunColour},
               {C::kAmbientColour, f.ambientColour}};
    // Kept apart from the list, so a sky name that is not among its entries survives OK as long as
    // the user picks no other.
    chosenSky = f.skyModel;
    // Points into `f`, which stays alive to the end of the constructor; the loop below copies the
    // texts into edits.
    const std::pair<int, const std::string*> texts[] = {
        {C::kFogNear, &f.fogNear},           {C::kFogFar, &f.fogFar},
        {C::kSunDirection, &f.sunDirection}, {C::kSunElevation, &f.sunElevation},
        {C::kShadowFade, &f.shadowFade},     {C::kSkyHeight, &f.skyHeight},
        {C::kCloudSpeed, &f.cloudSpeed}};
    for (const auto& [control, text] : texts) {
        // Created as children of the dialog; the group boxes' layouts take them over later, and
        // the search by object name still finds them there.
        QLineEdit* edit = MakeEdit(control, *text, this);
        // 70 pixels at the ordinary font, 105 when lines are 21 pixels high.
        edit->setMaximumWidth(FontScaled(70, this));
        fields[control] = edit;
    }
    const std::pair<int, int> selects[] = {{C::kFogColour, C::kFogColourSelect},
                                           {C::kSunColour, C::kSunColourSelect},
                                           {C::kAmbientColour, C::kAmbientColourSelect}};
    for (const auto& [swatch, select] : selects) {
        swatches[swatch] = Picture(swatch, kSwatchWidth, kSwatchHeight, this);
        selectButtons[swatch] = MakeButton(select, "Select", this);
        // A plain copy, because C++17 does not let a lambda capture a structured binding.
        const int control = swatch;
        connect(selectButtons[swatch], &QPushButton::clicked, this,
                [this, control] { ChooseColour(control); });
    }
    // Needs the loop above to have run: operator[] would quietly add a null widget for a number
    // that is not in the map yet.
    const auto colourGroup = [this](const char* title, int swatch) {
        auto* group = new QGroupBox(title, this);
        auto* layout = new QHBoxLayout(group);
        layout->addWidget(swatches[swatch]);
        layout->addWidget(selectButtons[swatch]);
        return group;
    };

    // Fog.
    auto* fog = new QGroupBox("Fog", this);
    auto* fogLayout = new QHBoxLayout(fog);
    fogLayout->addWidget(colourGroup("Color", C::kFogColour));
    auto* distance = new QGroupBox("Distance (m)", fog);
    auto* distanceLayout = new QGridLayout(distance);
    distanceLayout->addWidget(new QLabel("Near", distance), 0, 0);
    distanceLayout->addWidget(fields[C::kFogNear], 0, 1);
    distanceLayout->addWidget(new QLabel("Far", distance), 1, 0);
    distanceLayout->addWidget(fields[C::kFogFar], 1, 1);
    fogLayout->addWidget(distance);

    // Light.
    auto* light = new QGroupBox("Light", this);
    auto* lightLayout = new QGridLayout(light);
    lightLayout->addWidget(colourGroup("Sun Color", C::kSunColour), 0, 0);
    // One title heads all three edits, so they must be added in its order: direction, elevation,
    // shadow fade.
    auto* sun = new QGroupBox("Direction      Elevation    ShadowFade", light);
    auto* sunLayout = new QHBoxLayout(sun);
    sunLayout->addWidget(fields[C::kSunDirection]);
    sunLayout->addWidget(fields[C::kSunElevation]);
    sunLayout->addWidget(fields[C::kShadowFade]);
    lightLayout->addWidget(sun, 0, 1);
    lightLayout->addWidget(colourGroup("Ambient Lighting", C::kAmbientColour), 1, 0);
    lensFlare = MakeCheck(C::kLensFlare, "Lens Flare", f.lensFlare, light);
    generateLight = MakeButton(C::kGenerateLight, "Generate Light", light);
    auto* lightButtons = new QHBoxLayout;
    lightButtons->addWidget(lensFlare);
    lightButtons->addWidget(generateLight);
    lightLayout->addLayout(lightButtons, 1, 1);

    // Sky.
    auto* sky = new QGroupBox("Sky", this);
    auto* skyLayout = new QHBoxLayout(sky);
    skyModel = MakeList(C::kSkyModel, model.SkyNames(), model.InitialSkyIndex(), sky);
    skyLayout->addWidget(MakeGroup("Model", skyModel, sky));
    skyLayout->addWidget(MakeGroup("Height (m)", fields[C::kSkyHeight], sky));

    // Bump and cloud maps.
    auto* bump = new QGroupBox("Bump", this);
    auto* bumpLayout = new QVBoxLayout(bump);
    bumpPreview = Picture(C::kBumpPreview, kPreviewSide, kPreviewSide, bump);
    bumpImport = MakeButton(C::kBumpImport, "Import", bump);
    bumpLayout->addWidget(bumpPreview);
    bumpLayout->addWidget(bumpImport);
    auto* cloud = new QGroupBox("Cloud", this);
    auto* cloudLayout = new QVBoxLayout(cloud);
    cloudPreview = Picture(C::kCloudPreview, kPreviewSide, kPreviewSide, cloud);
    cloudImport = MakeButton(C::kCloudImport, "Import", cloud);
    cloudLayout->addWidget(cloudPreview);
    cloudLayout->addWidget(cloudImport);
    cloudLayout->addWidget(MakeGroup("Speed (m/s)", fields[C::kCloudSpeed], cloud));

    // Texture style.
    textureStyle =
        MakeList(C::kTextureStyle, EnvironmentDialogModel::TextureStyles(), f.textureStyle, this);
    QGroupBox* style = MakeGroup("Texture Style", textureStyle, this);

    QDialogButtonBox* buttons = MakeOkCancel(this, ok, cancel);

    auto* grid = new QGridLayout;
    // Fog, light and sky span both columns; the fourth row holds the maps on the left and the
    // style on the right, aligned to the top so its box does not stretch to their height.
    grid->addWidget(fog, 0, 0, 1, 2);
    grid->addWidget(light, 1, 0, 1, 2);
    grid->addWidget(sky, 2, 0, 1, 2);
    auto* maps = new QHBoxLayout;
    maps->addWidget(bump);
    maps->addWidget(cloud);
    grid->addLayout(maps, 3, 0);
    grid->addWidget(style, 3, 1, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    ShowSwatches();
    ShowPreviews();

    // Connected after the list has its first selection, which therefore cannot overwrite the name
    // taken from the model.
    connect(skyModel, &QComboBox::currentIndexChanged, this, [this](int index) {
        // An index of -1 means no selection; the last name is then kept.
        if (index >= 0)
            chosenSky = skyModel->itemText(index).toStdString();
    });
    // The preview is redrawn after every attempt; if the surface did not change, the same picture
    // appears again.
    connect(bumpImport, &QPushButton::clicked, this, [this] {
        this->model.ImportBumpMap();
        ShowPreviews();
    });
    connect(cloudImport, &QPushButton::clicked, this, [this] {
        this->model.ImportCloudMap();
        ShowPreviews();
    });
    // Uses the values on screen, not yet accepted ones included, and leaves the dialog open
    // whether it succeeds or not.
    connect(generateLight, &QPushButton::clicked, this, [this] {
        if (!this->model.GenerateLight(Fields(), &this->progress))
            FocusFailedField(this, this->model.LastError());
    });
}

// An unknown number gives null here, whereas Fields() uses at() and would throw.
QLineEdit* EnvironmentDialog::Field(int control) const {
    const auto it = fields.find(control);
    return it == fields.end() ? nullptr : it->second;
}

QLabel* EnvironmentDialog::Swatch(int control) const {
    const auto it = swatches.find(control);
    return it == swatches.end() ? nullptr : it->second;
}

// Looked up by the number of the swatch beside it, not by the button's own number.
QPushButton* EnvironmentDialog::SelectButton(int swatchControl) const {
    const auto it = selectButtons.find(swatchControl);
    return it == selectButtons.end() ? nullptr : it->second;
}

// Typed numbers are handed over as text; reading them, and naming the one that fails, is left to
// the model.
EnvironmentFields EnvironmentDialog::Fields() const {
    namespace C = EnvironmentControl;
    const auto text = [this](int control) { return fields.at(control)->text().toStdString(); };
    EnvironmentFields f;
    f.fogColour = colours.at(C::kFogColour);
    f.sunColour = colours.at(C::kSunColour);
    f.ambientColour = colours.at(C::kAmbientColour);
    f.fogNear = text(C::kFogNear);
    f.fogFar = text(C::kFogFar);
    f.sunDirection = text(C::kSunDirection);
    f.sunElevation = text(C::kSunElevation);
    f.shadowFade = text(C::kShadowFade);
    f.skyHeight = text(C::kSkyHeight);
    f.cloudSpeed = text(C::kCloudSpeed);
    f.lensFlare = lensFlare->isChecked();
    // Taken from the member, not from the list's current text, which may differ from the starting
    // name.
    f.skyModel = chosenSky;
    f.textureStyle = textureStyle->currentIndex();
    return f;
}

// Closes only if the model takes the values; otherwise the dialog stays open at the field that
// failed.
void EnvironmentDialog::accept() {
    if (model.Accept(Fields()))
        QDialog::accept();
    else
        FocusFailedField(this, model.LastError());
}

// Asks through the replaceable chooser, starting from the current colour. A cancelled choice
// changes nothing; a new one stays in `colours` until Fields() collects it.
void EnvironmentDialog::ChooseColour(int swatchControl) {
    if (const std::optional<std::uint32_t> chosen = chooseColour(colours.at(swatchControl), this)) {
        colours[swatchControl] = *chosen;
        ShowSwatches();
    }
}

// Repaints all swatches, even if one colour changed, by filling a pixmap of the label's size.
void EnvironmentDialog::ShowSwatches() {
    for (const auto& [control, swatch] : swatches) {
        QPixmap pixmap(swatch->size());
        pixmap.fill(ColourOf(colours.at(control)));
        swatch->setPixmap(pixmap);
    }
}

// Reads the surfaces from the model's document each time, so it must be called again after an
// import; both are scaled to 96 by 96.
void EnvironmentDialog::ShowPreviews() {
    const TerrainLayers& layers = model.Document().layers;
    bumpPreview->setPixmap(
        QPixmap::fromImage(ScaledPicture(layers.BumpSurface(), kPreviewSide, kPreviewSide)));
    cloudPreview->setPixmap(
        QPixmap::fromImage(ScaledPicture(layers.CloudSurface(), kPreviewSide, kPreviewSide)));
}

// False covers both a request without a document and a cancelled dialog. The dialog keeps
// references to the model and to `progress`, so both must outlive it; the model does by being
// declared first.
bool ExecEnvironmentDialog(EnvironmentDialogRequest& request, UserInterface& ui,
                           LightmapProgress& progress, QWidget* parent) {
    if (!request.document)
        return false;
    EnvironmentDialogModel model(*request.document, ui);
    EnvironmentDialog dialog(model, progress, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace moxel
