/*
 * Builds the mission settings form from the model's fields and passes what the person does back to
 * the model. Game type, force and the session button reach the model at once through signals,
 * while the other fields are gathered by Fields only when accept runs. The dialog keeps a
 * reference to the model, which must outlive it.
 */
#include "qt/MissionConfigDialog.h"

#include "qt/DialogControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace moxel {

MissionConfigDialog::MissionConfigDialog(MissionDialogModel& model, QWidget* parent)
    : QDialog(parent), model(model) {
    namespace C = MissionControl;
    setWindowTitle(kMissionCaption);
    const MissionFields& f = model.Fields();
    gameType = MakeList(C::kGameType, MissionDialogModel::GameTypeNames(), f.gameType, this);
    session = MakeButton(C::kEditSession, "Edit Session Configuration", this);
    // Set by hand for the starting game type, because the handler that keeps the button in step is
    // connected only at the end.
    session->setEnabled(MissionDialogModel::SessionButtonEnabled(gameType->currentIndex()));
    force = MakeList(C::kForce, MissionDialogModel::ForceNames(), f.force, this);
    techLevel = MakeEdit(C::kTechLevel, f.techLevel, this);
    maxSquads = MakeEdit(C::kMaxSquads, f.maxSquads, this);
    maxDropships = MakeEdit(C::kMaxDropships, f.maxDropships, this);
    maxPlayerTeams = MakeEdit(C::kMaxPlayerTeams, f.maxPlayerTeams, this);
    infantry = MakeCheck(C::kInfantryAllowed, "Infantry Allowed", f.infantryAllowed, this);
    tanks = MakeCheck(C::kTanksAllowed, "Tanks Allowed", f.tanksAllowed, this);
    aircraft = MakeCheck(C::kAircraftAllowed, "Aircraft Allowed", f.aircraftAllowed, this);

    auto* grid = new QGridLayout;
    grid->addWidget(MakeGroup("Game Type", gameType, this), 0, 0);
    grid->addWidget(MakeGroup("Multiplayer Options", session, this), 0, 1);
    grid->addWidget(MakeGroup("Force", force, this), 1, 0);
    grid->addWidget(MakeGroup("Tech Level", techLevel, this), 1, 1);
    grid->addWidget(MakeGroup("Max Squads", maxSquads, this), 2, 0);
    grid->addWidget(MakeGroup("Max Dropships", maxDropships, this), 2, 1);
    grid->addWidget(MakeGroup("Max Player Teams", maxPlayerTeams, this), 3, 0);
    auto* checks = new QVBoxLayout;
    checks->addWidget(infantry);
    checks->addWidget(tanks);
    checks->addWidget(aircraft);
    grid->addLayout(checks, 3, 1);

    QDialogButtonBox* buttons = MakeOkCancel(this, ok, cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    // Connected after the lists show the mission, so that only the person's choices count.
    connect(gameType, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The model hears of the choice before the button is updated. The index is the position in
        // GameTypeNames, and -1 if the list loses its selection.
        this->model.ChooseGameType(index);
        session->setEnabled(MissionDialogModel::SessionButtonEnabled(index));
    });
    connect(force, &QComboBox::currentIndexChanged, this,
            [this](int index) { this->model.ChooseForce(index); });
    connect(session, &QPushButton::clicked, this, [this] { this->model.EditSession(); });
}

// Reads the controls as they stand now. The four limits stay text exactly as typed, so nothing
// here rejects letters or an empty field; that is left to the model's Accept.
MissionFields MissionConfigDialog::Fields() const {
    MissionFields f;
    f.gameType = gameType->currentIndex();
    f.force = force->currentIndex();
    f.techLevel = techLevel->text().toStdString();
    f.maxSquads = maxSquads->text().toStdString();
    f.maxDropships = maxDropships->text().toStdString();
    f.maxPlayerTeams = maxPlayerTeams->text().toStdString();
    f.infantryAllowed = infantry->isChecked();
    f.tanksAllowed = tanks->isChecked();
    f.aircraftAllowed = aircraft->isChecked();
    return f;
}

// The dialog closes only if the model takes the fields. Otherwise it stays open with the typed
// values kept, and the model's last error picks the field that gets the focus.
void MissionConfigDialog::accept() {
    if (model.Accept(Fields()))
        QDialog::accept();
    else
        FocusFailedField(this, model.LastError());
}

// Returns false both when the request has no mission, in which case no dialog opens, and when the
// dialog is cancelled. Game type and force choices were already handed to the model by then.
bool ExecMissionConfigDialog(MissionDialogRequest& request, UserInterface& ui, QWidget* parent) {
    if (!request.mission)
        return false;
    // Declared before the dialog so that it is destroyed after it.
    MissionDialogModel model(request, ui);
    MissionConfigDialog dialog(model, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace moxel
