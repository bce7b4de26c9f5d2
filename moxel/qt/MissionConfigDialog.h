#pragma once
// The Mission Configuration dialog over its model. The game type and force go into the
// mission as soon as they are chosen; the rest on OK. "Edit Session Configuration" opens the
// Session Configuration dialog through the user interface.

#include "editor/SettingsDialogs.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace moxel {

class MissionConfigDialog : public QDialog {
public:
    MissionConfigDialog(MissionDialogModel& model, QWidget* parent = nullptr);

    QComboBox* GameType() const { return gameType; }
    QPushButton* SessionButton() const { return session; }
    QComboBox* Force() const { return force; }
    QLineEdit* TechLevel() const { return techLevel; }
    QLineEdit* MaxSquads() const { return maxSquads; }
    QLineEdit* MaxDropships() const { return maxDropships; }
    QLineEdit* MaxPlayerTeams() const { return maxPlayerTeams; }
    QCheckBox* InfantryAllowed() const { return infantry; }
    QCheckBox* TanksAllowed() const { return tanks; }
    QCheckBox* AircraftAllowed() const { return aircraft; }
    QPushButton* OkButton() const { return ok; }
    QPushButton* CancelButton() const { return cancel; }

    MissionFields Fields() const;
    void accept() override;

private:
    MissionDialogModel& model;
    QComboBox* gameType = nullptr;
    QPushButton* session = nullptr;
    QComboBox* force = nullptr;
    QLineEdit* techLevel = nullptr;
    QLineEdit* maxSquads = nullptr;
    QLineEdit* maxDropships = nullptr;
    QLineEdit* maxPlayerTeams = nullptr;
    QCheckBox* infantry = nullptr;
    QCheckBox* tanks = nullptr;
    QCheckBox* aircraft = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

bool ExecMissionConfigDialog(MissionDialogRequest& request, UserInterface& ui, QWidget* parent);

} // namespace moxel
