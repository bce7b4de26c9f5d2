/*
 * Shows the session settings for editing and hands them to a SessionDialogModel for acceptance.
 * The constructor fills the controls from the model's fields, and Fields() reads them back into
 * the same structure. Accepting passes that structure to the model, which decides whether the
 * dialog may close. The radio groups share one numbering between filling and reading: a button's
 * position in its list.
 */
#include "qt/SessionConfigDialog.h"

#include "qt/DialogControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace moxel {

namespace {

// A group of radio buttons whose ids are the values they stand for.
QGroupBox* Radios(const char* title, const std::vector<std::pair<int, const char*>>& buttons,
                  int checked, QButtonGroup*& group, QWidget* parent) {
    // The box owns both the layout and the button group, and the group is passed back through the
    // reference so that Fields() can ask it for the checked id.
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(box);
    group = new QButtonGroup(box);
    // Ids count up from 0 in list order, whereas the control number goes only into the object
    // name. With checked = 1 the second button is set. A value outside the list checks none, and
    // checkedId() then gives -1.
    int value = 0;
    for (const auto& [control, text] : buttons) {
        auto* radio = new QRadioButton(text, box);
        radio->setObjectName(QString::number(control));
        radio->setChecked(value == checked);
        group->addButton(radio, value++);
        layout->addWidget(radio);
    }
    return box;
}

} // namespace

SessionConfigDialog::SessionConfigDialog(SessionDialogModel& model, QWidget* parent)
    : QDialog(parent), model(model) {
    namespace C = SessionControl;
    setWindowTitle(kSessionCaption);
    const SessionFields& f = model.Fields();
    timeLimit = MakeEdit(C::kTimeLimit, f.timeLimit, this);
    scoreLimit = MakeEdit(C::kScoreLimit, f.scoreLimit, this);

    auto* reinforcementsGroup = new QGroupBox("Reinforcements", this);
    auto* reinforcementsLayout = new QGridLayout(reinforcementsGroup);
    reinforcements =
        MakeCheck(C::kReinforcements, "On / Off", f.reinforcements, reinforcementsGroup);
    interval = MakeEdit(C::kReinforceInterval, f.reinforceInterval, reinforcementsGroup);
    reinforcementsLayout->addWidget(reinforcements, 0, 0, 1, 2);
    reinforcementsLayout->addWidget(new QLabel("Interval (Mins)", reinforcementsGroup), 1, 0);
    reinforcementsLayout->addWidget(interval, 1, 1);

    friendlyFire = MakeCheck(C::kFriendlyFire, "On / Off", f.friendlyFire, this);

    auto* grid = new QGridLayout;
    grid->addWidget(MakeGroup("Time Limit (Mins)", timeLimit, this), 0, 0);
    grid->addWidget(MakeGroup("Score Limit", scoreLimit, this), 0, 1);
    grid->addWidget(reinforcementsGroup, 1, 0, 1, 2);
    // The order of these entries decides the stored value: No Apc is 0, Not Vital 1 and Vital 2.
    // Moving an entry changes the meaning of existing settings.
    grid->addWidget(Radios("Apc Mode",
                           {{C::kNoApc, "No Apc"},
                            {C::kApcNotVital, "Apc (Not Vital)"},
                            {C::kApcVital, "Apc (Vital)"}},
                           f.apcMode, apcMode, this),
                    2, 0);
    // Wimpy to Viking are 0 to 3 by the same rule. The box spans two grid rows, beside both the
    // Apc and the friendly fire boxes.
    grid->addWidget(Radios("Damage Factor",
                           {{C::kWimpy, "Wimpy"},
                            {C::kNormal, "Normal"},
                            {C::kTough, "Tough"},
                            {C::kViking, "Viking"}},
                           f.damageFactor, damageFactor, this),
                    2, 1, 2, 1);
    grid->addWidget(MakeGroup("Friendly Fire", friendlyFire, this), 3, 0);

    QDialogButtonBox* buttons = MakeOkCancel(this, ok, cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

// The limits and the interval are returned as typed, without conversion to numbers, so what the
// model receives may be empty or not a number.
SessionFields SessionConfigDialog::Fields() const {
    SessionFields f;
    f.timeLimit = timeLimit->text().toStdString();
    f.scoreLimit = scoreLimit->text().toStdString();
    f.reinforcements = reinforcements->isChecked();
    f.reinforceInterval = interval->text().toStdString();
    f.apcMode = apcMode->checkedId();
    f.friendlyFire = friendlyFire->isChecked();
    f.damageFactor = damageFactor->checkedId();
    return f;
}

// Overrides QDialog's slot so that the dialog closes as accepted only with the model's consent. On
// a refusal it stays open with the entries untouched, and the model's last error picks the field
// to focus.
void SessionConfigDialog::accept() {
    if (model.Accept(Fields()))
        QDialog::accept();
    else
        FocusFailedField(this, model.LastError());
}

bool ExecSessionConfigDialog(SessionDialogRequest& request, UserInterface& ui, QWidget* parent) {
    // Without a session no dialog appears, and the caller gets the same false as for a cancel.
    if (!request.session)
        return false;
    // Declared before the dialog, which uses it in accept(), so that it is destroyed after it.
    SessionDialogModel model(request, ui);
    SessionConfigDialog dialog(model, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace moxel
