#pragma once
// MessageBox: a message shown to a team, with a sound, a time and a speaker's movie. The text
// lives in the message box texts file and is written by index; wave and speaker are names,
// "<none>" when there is none.

#include "scripting/Action.h"

#include <memory>
#include <string>

namespace moxel {

class ActionMessageBox : public Action {
public:
    ActionMessageBox();

    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);

    bool PutValues(const ActionValues& values) override;
    bool GetValues(ActionValues& values) const override;
    // "MessageBox (<team>, <text>, <wave>, <timer>, <speaker>)".
    std::string GetDescription() const override;
    // An empty wave or speaker is written, and kept from then on, as "<none>".
    bool SaveSelf(RecordWriter& out) override;
    void CollectTexts(TextTable& messageBoxTexts, TextTable& objectiveNames,
                      TextTable& objectiveDescriptions) override;

    std::int8_t GetTeam() const { return team; }
    const std::string& GetText() const { return text; }
    const std::string& GetWave() const { return wave; }
    float GetTimer() const { return timer; }
    const std::string& GetSpeaker() const { return speaker; }
    std::int32_t GetTextIndex() const { return textIndex; }

private:
    std::int8_t team = -1;
    std::string text;
    std::string wave;
    float timer = 0;
    std::string speaker;
    std::int32_t textIndex = -1;
};

} // namespace moxel
