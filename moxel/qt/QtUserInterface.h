#pragma once
// The editor's questions as real windows: message boxes, file dialogs, the About box and the
// progress window. It is also the message sink through which the lower layers show their
// messages.

#include "datafiles/MessageSink.h"
#include "editor/UserInterface.h"

#include <QPointer>
#include <QString>

#include <memory>

class QWidget;

namespace moxel {

class LightmapProgressWindow;

class QtUserInterface : public UserInterface, public MessageSink {
public:
    QtUserInterface();
    ~QtUserInterface() override;

    // Boxes and dialogs are owned by this window (null: no owner).
    void SetParent(QWidget* window) { parent = window; }
    QWidget* Parent() const { return parent; }

    void ShowMessage(const std::string& text, const std::string& caption) override;
    void ShowWarning(const std::string& text, const std::string& caption) override;
    void ShowMessage(const std::string& text, const std::string& caption,
                     MessageIcon icon) override;
    bool AskYesNo(const std::string& text, const std::string& caption, MessageIcon icon) override;
    Answer AskYesNoCancel(const std::string& text, const std::string& caption,
                          MessageIcon icon) override;
    std::optional<std::string> ChooseOpenFile(const FileDialogRequest& request) override;
    std::optional<std::string> ChooseSaveFile(const FileDialogRequest& request) override;
    std::optional<std::string> ChooseDirectory(const std::string& title,
                                               const std::string& startIn) override;
    void ShowAbout() override;
    bool RunEnvironmentDialog(EnvironmentDialogRequest& request) override;
    bool RunMissionDialog(MissionDialogRequest& request) override;
    bool RunSessionDialog(SessionDialogRequest& request) override;
    bool EditAction(ActionValues& values, int actionType) override;
    bool RunCloneDialog(CloneRequest& request) override;
    std::optional<std::string> RunNewScriptDialog() override;
    bool RunNewActionDialog(std::int32_t& actionType, ActionValues& values) override;
    RecoveryAnswer ChooseRecoveryCopy(const std::vector<RecoveryCopy>& copies) override;
    LightmapProgress& Progress() override;
    void PutClipboardRecords(const std::string& text) override;
    std::optional<std::string> ClipboardRecords() override;

private:
    QWidget* parent = nullptr;
    // The directory the last file dialog ended in; the next one starts there.
    QString lastDirectory;
    QPointer<LightmapProgressWindow> progress;
};

// "Moxel Map Files (*.map)|*.map||" in Qt's form: "Moxel Map Files (*.map)".
QString QtFileFilter(const std::string& pairs);

} // namespace moxel
