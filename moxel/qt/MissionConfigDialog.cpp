#include "qt/MissionConfigDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace moxel {

namespace {

QGroupBox* Group(const char* title, QWidget* content, QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(content);
    return group;
}

QLineEdit* Edit(int control, const std::string& text, QWidget* parent) {
    auto* edit = new QLineEdit(QString::fromStdString(text), parent);
    edit->setObjectName(QString::number(control));
    return edit;
}

QComboBox* List(int control, const std::vector<std::string>& names, int selected, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::number(control));
    for (const std::string& name : names)
        list->addItem(QString::fromStdString(name));
    list->setCurrentIndex(selected);
    return list;
}

QCheckBox* Check(int control, const char* text, bool checked, QWidget* parent) {
    auto* check = new QCheckBox(text, parent);
    check->setObjectName(QString::number(control));
    check->setChecked(checked);
    return check;
}

} // namespace

MissionConfigDialog::MissionConfigDialog(MissionDialogModel& model, QWidget* parent)
    : QDialog(parent), model(model) {
    namespace C = MissionControl;
    setWindowTitle(kMissionCaption);
    const MissionFields& f = model.Fields();
    gameType = List(C::GameType, MissionDialogModel::GameTypeNames(), f.gameType, this);
    session = new QPushButton("Edit Session Configuration", this);
    session->setObjectName(QString::number(C::EditSession));
    session->setAutoDefault(false);
    session->setEnabled(MissionDialogModel::SessionButtonEnabled(gameType->currentIndex()));
    force = List(C::Force, MissionDialogModel::ForceNames(), f.force, this);
    techLevel = Edit(C::TechLevel, f.techLevel, this);
    maxSquads = Edit(C::MaxSquads, f.maxSquads, this);
    maxDropships = Edit(C::MaxDropships, f.maxDropships, this);
    maxPlayerTeams = Edit(C::MaxPlayerTeams, f.maxPlayerTeams, this);
    infantry = Check(C::InfantryAllowed, "Infantry Allowed", f.infantryAllowed, this);
    tanks = Check(C::TanksAllowed, "Tanks Allowed", f.tanksAllowed, this);
    aircraft = Check(C::AircraftAllowed, "Aircraft Allowed", f.aircraftAllowed, this);

    auto* grid = new QGridLayout;
    grid->addWidget(Group("Game Type", gameType, this), 0, 0);
    grid->addWidget(Group("Multiplayer Options", session, this), 0, 1);
    grid->addWidget(Group("Force", force, this), 1, 0);
    grid->addWidget(Group("Tech Level", techLevel, this), 1, 1);
    grid->addWidget(Group("Max Squads", maxSquads, this), 2, 0);
    grid->addWidget(Group("Max Dropships", maxDropships, this), 2, 1);
    grid->addWidget(Group("Max Player Teams", maxPlayerTeams, this), 3, 0);
    auto* checks = new QVBoxLayout;
    checks->addWidget(infantry);
    checks->addWidget(tanks);
    checks->addWidget(aircraft);
    grid->addLayout(checks, 3, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok = buttons->button(QDialogButtonBox::Ok);
    cancel = buttons->button(QDialogButtonBox::Cancel);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    // Connected after the lists show the mission, so that only the person's choices count.
    connect(gameType, &QComboBox::currentIndexChanged, this, [this](int index) {
        this->model.ChooseGameType(index);
        session->setEnabled(MissionDialogModel::SessionButtonEnabled(index));
    });
    connect(force, &QComboBox::currentIndexChanged, this,
            [this](int index) { this->model.ChooseForce(index); });
    connect(session, &QPushButton::clicked, this, [this] { this->model.EditSession(); });
}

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

void MissionConfigDialog::accept() {
    if (model.Accept(Fields())) {
        QDialog::accept();
        return;
    }
    // Back to the field that did not read.
    const std::optional<FieldError>& error = model.LastError();
    if (auto* field = error ? findChild<QLineEdit*>(QString::number(error->control)) : nullptr) {
        field->setFocus();
        field->selectAll();
    }
}

bool ExecMissionConfigDialog(MissionDialogRequest& request, UserInterface& ui, QWidget* parent) {
    if (!request.mission)
        return false;
    MissionDialogModel model(request, ui);
    MissionConfigDialog dialog(model, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace moxel
