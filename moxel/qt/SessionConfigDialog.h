/*
 * Pairs a SessionDialogModel, held by reference, with the controls shown for it. Fields() returns
 * a SessionFields value, and accept() overrides QDialog's virtual slot, so acceptance passes
 * through this class. ExecSessionConfigDialog is the entry for callers that hold a request and a
 * UserInterface and no model.
 */
#pragma once
// The Session Configuration dialog over its model: time and score limits, reinforcements,
// APC mode, friendly fire and damage factor. Nothing reaches the map before OK.

#include "editor/SettingsDialogs.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;

namespace moxel {

class SessionConfigDialog : public QDialog {
public:
    SessionConfigDialog(SessionDialogModel& model, QWidget* parent = nullptr);

    QLineEdit* TimeLimit() const { return timeLimit; }
    QLineEdit* ScoreLimit() const { return scoreLimit; }
    QCheckBox* Reinforcements() const { return reinforcements; }
    QLineEdit* ReinforceInterval() const { return interval; }
    QButtonGroup* ApcMode() const { return apcMode; }
    QCheckBox* FriendlyFire() const { return friendlyFire; }
    QButtonGroup* DamageFactor() const { return damageFactor; }
    QPushButton* OkButton() const { return ok; }
    QPushButton* CancelButton() const { return cancel; }

    SessionFields Fields() const;
    void accept() override;

private:
    // A reference and not a copy, so the model must outlive the dialog.
    SessionDialogModel& model;
    // The accessors hand these pointers out unchecked; one still null reaches the caller as null.
    QLineEdit* timeLimit = nullptr;
    QLineEdit* scoreLimit = nullptr;
    QCheckBox* reinforcements = nullptr;
    QLineEdit* interval = nullptr;
    QButtonGroup* apcMode = nullptr;
    QCheckBox* friendlyFire = nullptr;
    QButtonGroup* damageFactor = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

bool ExecSessionConfigDialog(SessionDialogRequest& request, UserInterface& ui, QWidget* parent);

} // namespace moxel
