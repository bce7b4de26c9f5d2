#pragma once
// What the mission commands share: paths relative to where the tool was started, and the
// open mission with messages going to standard error while a command runs.

#include "datafiles/MessageSink.h"
#include "document/MapDocument.h"

#include <memory>
#include <string>

namespace moxel::tool {

// Paths on the command line are relative to where the tool was started (the base directory).
std::string Absolute(const std::string& path);

// Messages to standard error while the command runs; the document goes before the sink.
class CommandSession {
public:
    CommandSession();
    ~CommandSession();
    CommandSession(const CommandSession&) = delete;
    CommandSession& operator=(const CommandSession&) = delete;

    // The archives of the base directory, then the mission opened as Open does.
    bool Open(const std::string& mapPath);

    StderrMessageSink sink;
    std::unique_ptr<MapDocument> document;
};

} // namespace moxel::tool
