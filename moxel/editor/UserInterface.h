#pragma once
// Everything the editor asks of the person goes through this interface: messages, questions,
// file dialogs, the modal dialogs over their value records, and the progress window. The
// program answers with real windows; tests with a script of answers and a record of what was
// asked. It is also the scripting layer's user interface (action editor, Clone dialog).

#include "scripting/ScriptingUserInterface.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace moxel {

class ActionValues;
struct RecoveryCopy;
class LightmapProgress;
class MapDocument;
class Mission;
struct SessionSettings;

enum class MessageIcon { None, Information, Warning, Error };
enum class Answer { Yes, No, Cancel };

struct FileDialogRequest {
    std::string title;
    // Pairs of description and pattern, each followed by '|', the list ended by an extra
    // '|': "Moxel Map Files (*.map)|*.map||".
    std::string filter;
    // The file name the dialog starts with (save dialogs).
    std::string proposedName;
    // Save dialogs: the dialog itself asks before an existing file is replaced.
    bool confirmReplace = false;
    // The read-only check box is never offered.
    bool hideReadOnly = true;
};

// The settings dialogs work on the open map's records. Some of their values take effect at
// once, before OK (imports, Generate Light, the mission's game type and force): the caller
// finds what changed, whatever the closing button.
struct EnvironmentDialogRequest {
    MapDocument* document = nullptr;
};
struct MissionDialogRequest {
    Mission* mission = nullptr;
    SessionSettings* session = nullptr;
};
struct SessionDialogRequest {
    SessionSettings* session = nullptr;
};

// What the person does with the copies a crash or a killed session left: open one, delete
// one, or keep them all for later.
enum class RecoveryChoice { Open, Delete, Keep };
struct RecoveryAnswer {
    RecoveryChoice choice = RecoveryChoice::Keep;
    // The copy opened or deleted, an index into the list shown.
    int index = -1;
};

class UserInterface : public ScriptingUserInterface {
public:
    ~UserInterface() override = default;

    // A modal box with one OK button.
    virtual void ShowMessage(const std::string& text, const std::string& caption,
                             MessageIcon icon) = 0;
    // Yes and No; true only for Yes.
    virtual bool AskYesNo(const std::string& text, const std::string& caption,
                          MessageIcon icon) = 0;
    virtual Answer AskYesNoCancel(const std::string& text, const std::string& caption,
                                  MessageIcon icon) = 0;
    // The chosen file's full path, or nothing when cancelled.
    virtual std::optional<std::string> ChooseOpenFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> ChooseSaveFile(const FileDialogRequest& request) = 0;

    // A directory chooser with its title, starting in `startIn`; the chosen directory's full
    // path, or nothing when cancelled. An interface that cannot ask answers as cancelled.
    virtual std::optional<std::string> ChooseDirectory(const std::string& title,
                                                       const std::string& startIn);

    // The About box, modal.
    virtual void ShowAbout() = 0;

    // Settings dialogs; true when closed with OK.
    virtual bool RunEnvironmentDialog(EnvironmentDialogRequest& request) = 0;
    virtual bool RunMissionDialog(MissionDialogRequest& request) = 0;
    virtual bool RunSessionDialog(SessionDialogRequest& request) = 0;

    // The tool panel's small dialogs. New Script: the typed name, or nothing on Cancel.
    virtual std::optional<std::string> RunNewScriptDialog() = 0;
    // New Action: `actionType` comes in as the remembered type and goes out as the chosen
    // one; true when it closed with OK after its properties were edited into `values`.
    virtual bool RunNewActionDialog(std::int32_t& actionType, ActionValues& values) = 0;

    // The recovery copies, with the mission name, original directory and time of each.
    virtual RecoveryAnswer ChooseRecoveryCopy(const std::vector<RecoveryCopy>& copies) = 0;

    // The progress window of long work (the light map generation).
    virtual LightmapProgress& Progress() = 0;

    // The system clipboard: puts records there, in the editor's own format and as plain
    // text; gives back what it holds (the editor's own format before plain text), nothing
    // when it holds no text. Without a clipboard nothing is kept.
    virtual void PutClipboardRecords(const std::string& text) { (void)text; }
    virtual std::optional<std::string> ClipboardRecords() { return std::nullopt; }

    // From the action editor's "Random" choice, kept in the application state.
    bool RandomRotation() const override;
};

// Caption of the boxes that have none of their own.
inline constexpr const char* kMoxelCaption = "Moxel";

} // namespace moxel
