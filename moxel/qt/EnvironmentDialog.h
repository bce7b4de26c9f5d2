#pragma once
// The Edit Environment dialog over its model: fog, sun and ambient colours with the colour
// chooser, the number fields, lens flare, Generate Light, the sky list, the bump and cloud
// previews with their imports, and the texture style. Imports and Generate Light change the
// map at once; everything else waits for OK.

#include "editor/SettingsDialogs.h"

#include <QDialog>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace moxel {

class LightmapProgress;

class EnvironmentDialog : public QDialog {
public:
    // Asks for a colour starting from `current`; nothing when the person cancels.
    using ColourChooser =
        std::function<std::optional<std::uint32_t>(std::uint32_t current, QWidget* parent)>;

    EnvironmentDialog(EnvironmentDialogModel& model, LightmapProgress& progress,
                      QWidget* parent = nullptr);

    // The system's colour chooser by default.
    void SetColourChooser(ColourChooser chooser) { chooseColour = std::move(chooser); }

    // The number field of a control (1024, 1025, 1027, 1028, 1029, 1035, 1040); null otherwise.
    QLineEdit* Field(int control) const;
    // The swatch of 1021, 1023 or 1033 and the Select button beside it.
    QLabel* Swatch(int control) const;
    QPushButton* SelectButton(int swatchControl) const;
    QCheckBox* LensFlare() const { return lensFlare; }
    QPushButton* GenerateLightButton() const { return generateLight; }
    QComboBox* SkyModel() const { return skyModel; }
    QLabel* BumpPreview() const { return bumpPreview; }
    QPushButton* BumpImportButton() const { return bumpImport; }
    QLabel* CloudPreview() const { return cloudPreview; }
    QPushButton* CloudImportButton() const { return cloudImport; }
    QComboBox* TextureStyle() const { return textureStyle; }
    QPushButton* OkButton() const { return ok; }
    QPushButton* CancelButton() const { return cancel; }

    EnvironmentFields Fields() const;
    void accept() override;

private:
    void ChooseColour(int swatchControl);
    void ShowSwatches();
    void ShowPreviews();

    EnvironmentDialogModel& model;
    LightmapProgress& progress;
    ColourChooser chooseColour;
    // Kept by the dialog until OK.
    std::map<int, std::uint32_t> colours;
    std::string chosenSky;
    std::map<int, QLineEdit*> fields;
    std::map<int, QLabel*> swatches;
    std::map<int, QPushButton*> selectButtons;
    QCheckBox* lensFlare = nullptr;
    QPushButton* generateLight = nullptr;
    QComboBox* skyModel = nullptr;
    QLabel* bumpPreview = nullptr;
    QPushButton* bumpImport = nullptr;
    QLabel* cloudPreview = nullptr;
    QPushButton* cloudImport = nullptr;
    QComboBox* textureStyle = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

// Runs the dialog on the request's map; the request learns whether the map changed before OK.
bool ExecEnvironmentDialog(EnvironmentDialogRequest& request, UserInterface& ui,
                           LightmapProgress& progress, QWidget* parent);

} // namespace moxel
