#pragma once
// Multi_ScoreZone: a named scoring circle (see ActionFlagZone.h).

#include "scripting/actions/ActionFlagZone.h"

namespace moxel {

class ActionScoreZone : public ActionZone {
public:
    ActionScoreZone();

    static std::unique_ptr<Action> Create(std::FILE* file, const ScriptTexts& texts);
};

} // namespace moxel
