#pragma once
// SoundTrack: switches the mission's music to a soundtrack file. An empty file name is
// written as "<none>" and held so from then on, as the game reads it.

#include "scripting/Action.h"

#include <memory>
#include <string>

namespace moxel {

class ActionSoundTrack : public Action {
public:
    ActionSoundTrack();

    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);

    bool PutValues(const ActionValues& values) override;
    bool GetValues(ActionValues& values) const override;
    std::string GetDescription() const override;
    bool SaveSelf(RecordWriter& out) override;

    const std::string& GetFileName() const { return fileName; }

private:
    std::string fileName;
};

} // namespace moxel
