/*
 * Resolves command-line paths against the base directory, and ties an open map document to the
 * message sink that serves it.
 */
#include "MissionSession.h"

#include "datafiles/BaseDirectory.h"
#include "document/DocumentOperations.h"
#include "refdata/GameArchives.h"

namespace moxel::tool {

std::string Absolute(const std::string& path) {
    if (!path.empty() && path[0] == '/')
        return path;
    return BaseDirectory() + "/" + path;
}

CommandSession::CommandSession() {
    SetMessageSink(&sink);
}

CommandSession::~CommandSession() {
    // Comes before the sink is unregistered, so messages raised while the document goes still
    // reach it.
    DestroyMapDocument(document);
    SetMessageSink(nullptr);
}

bool CommandSession::Open(const std::string& mapPath) {
    if (!MountGameArchives())
        return false;
    document = OpenMapDocument(nullptr, MapLocationForOpen(Absolute(mapPath)));
    return document != nullptr;
}

} // namespace moxel::tool
