/*
 * Default answers: random rotation comes from the shared application state, and choosing a
 * directory counts as cancelled.
 */
#include "editor/UserInterface.h"

#include "editor/AppState.h"

namespace moxel {

bool UserInterface::RandomRotation() const {
    return TheAppState().randomRotation;
}

std::optional<std::string> UserInterface::ChooseDirectory(const std::string&, const std::string&) {
    return std::nullopt;
}

} // namespace moxel
