/*
 * Stands in for the user while code under test runs: a test fills the queues and callbacks, runs
 * the code, then looks at the record. A call that asks something is recorded before its answer is
 * looked up, so an unscripted question shows in the record as well as in the count. Simple answers
 * come from queues and are used up one by one, while dialogs that edit a request go to a callback
 * that stays in place. The progress window and the clipboard keep their own state outside that
 * record.
 */
#pragma once
// A UserInterface for tests: it answers from a script and records everything it was asked,
// in order, together with the messages the lower layers show through the message sink. An
// answer that was not scripted counts as No, Cancel or a cancelled dialog, and is counted.

#include "datafiles/MessageSink.h"
#include "editor/Recovery.h"
#include "editor/UserInterface.h"
#include "scripting/ScriptingUserInterface.h"
#include "terrain/LightmapGenerator.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace moxel::test {

// Objects of this class have to be destroyed in the reverse order of their making. If A is made,
// then B, B remembers A; destroying A first would let B put back a pointer to an object that is
// gone.
class ScriptedUserInterface : public UserInterface, public MessageSink {
public:
    enum class Kind {
        Message, // through ShowMessage or the message sink
        YesNo,
        YesNoCancel,
        OpenFile,
        SaveFile,
        ChooseDirectory, // text: the title; caption: where it starts
        About,
        Environment,
        Mission,
        Session,
        EditAction,
        Clone,
        NewScript,
        NewAction,
        RecoveryCopies, // text: the copies' map names, one a line
    };
    // Built by position in the methods below, so the order of the fields matters. Fields that a
    // kind has no use for stay empty.
    struct Asked {
        Kind kind;
        // For the file dialogs this is the title of the request; for dialogs run by a callback it
        // is empty.
        std::string text;
        std::string caption;
        MessageIcon icon = MessageIcon::None;
        // A copy of the request, filled for OpenFile and SaveFile only, so a test can look at it
        // after the call has returned.
        FileDialogRequest file;
    };

    // Installs itself as the message sink and the scripting layer's user interface.
    ScriptedUserInterface()
        : previousSink(CurrentMessageSink()), previousScripting(CurrentScriptingUserInterface()) {
        // The previous pointers were read in the initializer list, before this line. Read
        // afterwards, they would point to this object and the destructor would restore nothing.
        SetMessageSink(this);
        SetScriptingUserInterface(this);
    }
    // Runs before the members are destroyed, so neither layer is left pointing to a half-destroyed
    // object.
    ~ScriptedUserInterface() override {
        SetMessageSink(previousSink);
        SetScriptingUserInterface(previousScripting);
    }
    // A copy would never have been installed, yet its destructor would put the previous pointers
    // back while the original is still in use.
    ScriptedUserInterface(const ScriptedUserInterface&) = delete;
    ScriptedUserInterface& operator=(const ScriptedUserInterface&) = delete;

    // The script.
    std::deque<Answer> answers;                         // Yes/No and Yes/No/Cancel, in order
    // Open and save dialogs share this queue, so its order is that of the calls, whichever kind
    // they are. A queued nothing is a scripted Cancel and leaves `unscripted` alone; an empty
    // queue gives the same result but is counted.
    std::deque<std::optional<std::string>> files;       // file dialogs, in order; nothing = Cancel
    std::deque<std::optional<std::string>> directories; // directory choosers, likewise
    // The callback may change the request in place; its result is what the caller gets as the
    // dialog's result. It is not used up, so it serves repeated calls until a test replaces it.
    std::function<bool(EnvironmentDialogRequest&)> environmentDialog;
    std::function<bool(MissionDialogRequest&)> missionDialog;
    std::function<bool(SessionDialogRequest&)> sessionDialog;
    std::function<bool(ActionValues&, int)> actionEditor;
    std::function<bool(CloneRequest&)> cloneDialog;
    std::deque<std::optional<std::string>> newScriptNames;
    // Sets both the type and the values of the new action through its references.
    std::function<bool(std::int32_t&, ActionValues&)> newActionDialog;
    std::deque<RecoveryAnswer> recoveryAnswers;

    // The clipboard's text.
    std::optional<std::string> clipboard;

    // The record.
    std::vector<Asked> asked;
    // A test that expects to have foreseen each question can check that this is still 0. Plain
    // messages and the About box need no answer and do not count.
    int unscripted = 0;

    // Entries without a text give an empty string, so index i here matches index i in `asked` and
    // in Kinds().
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Asked& a : asked)
            texts.push_back(a.text);
        return texts;
    }
    std::vector<std::string> TextsOf(Kind kind) const {
        std::vector<std::string> texts;
        for (const Asked& a : asked)
            if (a.kind == kind)
                texts.push_back(a.text);
        return texts;
    }
    std::vector<Kind> Kinds() const {
        std::vector<Kind> kinds;
        for (const Asked& a : asked)
            kinds.push_back(a.kind);
        return kinds;
    }
    // Starts a new record in the middle of a test. Answers still queued, the callbacks, the
    // clipboard and the progress log are kept.
    void Clear() {
        asked.clear();
        unscripted = 0;
    }

    void ShowMessage(const std::string& text, const std::string& caption) override {
        asked.push_back({Kind::Message, text, caption, MessageIcon::None, {}});
    }
    // Recorded as a Message like the others; only the icon tells a warning apart.
    void ShowWarning(const std::string& text, const std::string& caption) override {
        asked.push_back({Kind::Message, text, caption, MessageIcon::Warning, {}});
    }
    void ShowMessage(const std::string& text, const std::string& caption,
                     MessageIcon icon) override {
        asked.push_back({Kind::Message, text, caption, icon, {}});
    }
    bool AskYesNo(const std::string& text, const std::string& caption, MessageIcon icon) override {
        asked.push_back({Kind::YesNo, text, caption, icon, {}});
        // Takes from the same queue as AskYesNoCancel. Anything but Yes is false: with Yes and
        // Cancel queued, the first call gives true and the second false.
        return NextAnswer(Answer::No) == Answer::Yes;
    }
    Answer AskYesNoCancel(const std::string& text, const std::string& caption,
                          MessageIcon icon) override {
        asked.push_back({Kind::YesNoCancel, text, caption, icon, {}});
        return NextAnswer(Answer::Cancel);
    }
    std::optional<std::string> ChooseOpenFile(const FileDialogRequest& request) override {
        asked.push_back({Kind::OpenFile, request.title, {}, MessageIcon::None, request});
        return NextFile(files);
    }
    std::optional<std::string> ChooseSaveFile(const FileDialogRequest& request) override {
        asked.push_back({Kind::SaveFile, request.title, {}, MessageIcon::None, request});
        return NextFile(files);
    }
    std::optional<std::string> ChooseDirectory(const std::string& title,
                                               const std::string& startIn) override {
        asked.push_back({Kind::ChooseDirectory, title, startIn, MessageIcon::None, {}});
        return NextFile(directories);
    }
    void ShowAbout() override { asked.push_back({Kind::About, {}, {}, MessageIcon::None, {}}); }
    bool RunEnvironmentDialog(EnvironmentDialogRequest& request) override {
        return Run(Kind::Environment, environmentDialog, request);
    }
    bool RunMissionDialog(MissionDialogRequest& request) override {
        return Run(Kind::Mission, missionDialog, request);
    }
    bool RunSessionDialog(SessionDialogRequest& request) override {
        return Run(Kind::Session, sessionDialog, request);
    }
    bool EditAction(ActionValues& values, int actionType) override {
        asked.push_back({Kind::EditAction, {}, {}, MessageIcon::None, {}});
        // Does by hand what Run does, because this callback takes two arguments instead of one
        // request. The action type reaches the callback but not the record.
        if (!actionEditor) {
            ++unscripted;
            return false;
        }
        return actionEditor(values, actionType);
    }
    bool RunCloneDialog(CloneRequest& request) override {
        return Run(Kind::Clone, cloneDialog, request);
    }
    std::optional<std::string> RunNewScriptDialog() override {
        asked.push_back({Kind::NewScript, {}, {}, MessageIcon::None, {}});
        return NextFile(newScriptNames);
    }
    bool RunNewActionDialog(std::int32_t& actionType, ActionValues& values) override {
        asked.push_back({Kind::NewAction, {}, {}, MessageIcon::None, {}});
        if (!newActionDialog) {
            ++unscripted;
            return false;
        }
        return newActionDialog(actionType, values);
    }
    RecoveryAnswer ChooseRecoveryCopy(const std::vector<RecoveryCopy>& copies) override {
        std::string names;
        // Each name ends with a line break, the last one too: copies named "a" and "b" give
        // "a\nb\n", and no copies give an empty text.
        for (const RecoveryCopy& copy : copies)
            names += copy.MapName() + "\n";
        asked.push_back({Kind::RecoveryCopies, names, {}, MessageIcon::None, {}});
        if (recoveryAnswers.empty()) {
            ++unscripted;
            return RecoveryAnswer{};
        }
        const RecoveryAnswer answer = recoveryAnswers.front();
        recoveryAnswers.pop_front();
        return answer;
    }

    // Records what the progress window was told.
    struct RecordedProgress : LightmapProgress {
        void Open(const std::string& caption) override { log.push_back("open " + caption); }
        void SetText(const std::string& text) override { log.push_back("text " + text); }
        void SetRange(std::int32_t minimum, std::int32_t maximum) override {
            // SetRange(0, 10) is logged as "range 0 10".
            log.push_back("range " + std::to_string(minimum) + " " + std::to_string(maximum));
        }
        // Only the latest position is kept, outside the log, so the log does not depend on how
        // many steps the work reports. Close does not reset it.
        void SetPosition(std::int32_t position) override { lastPosition = position; }
        void Close() override { log.push_back("close"); }
        std::vector<std::string> log;
        std::int32_t lastPosition = 0;
    } progress;
    // Hands out the same object each time, so the logs of several runs follow one another.
    LightmapProgress& Progress() override { return progress; }
    void PutClipboardRecords(const std::string& text) override { clipboard = text; }
    // Gives nothing until text is put there, either by the code under test or by the test itself.
    // Clipboard calls are not recorded in `asked`.
    std::optional<std::string> ClipboardRecords() override { return clipboard; }

private:
    // The caller passes the fallback because the two kinds of question differ: No for Yes/No,
    // Cancel for Yes/No/Cancel.
    Answer NextAnswer(Answer fallback) {
        if (answers.empty()) {
            ++unscripted;
            return fallback;
        }
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<std::string> NextFile(std::deque<std::optional<std::string>>& queue) {
        if (queue.empty()) {
            ++unscripted;
            return std::nullopt;
        }
        // Copied before the pop, which destroys the element in the queue.
        std::optional<std::string> f = queue.front();
        queue.pop_front();
        return f;
    }
    // `Request` is deduced from the callback as well as the request, so the two have to agree, and
    // the callback has to be a std::function already; a bare lambda would not match.
    template <typename Request>
    bool Run(Kind kind, const std::function<bool(Request&)>& dialog, Request& request) {
        asked.push_back({kind, {}, {}, MessageIcon::None, {}});
        if (!dialog) {
            ++unscripted;
            return false;
        }
        return dialog(request);
    }

    // Not owned. Both have to outlive this object, since the destructor installs them again.
    MessageSink* previousSink;
    ScriptingUserInterface* previousScripting;
};

} // namespace moxel::test
