/*
 * Routes messages to one process-wide sink, held as a plain pointer that is not owned, with a
 * stderr sink standing in while it is null. The free functions look the sink up at each call, so
 * an installation takes effect at once. MessageRecorder and MessageTap install themselves when
 * constructed and put the previous pointer back when destroyed, so nested ones must end in reverse
 * order of their creation.
 */
#include "datafiles/MessageSink.h"

#include <cstdio>

namespace moxel {

namespace {

StderrMessageSink& DefaultSink() {
    // Built at first use, so a message shown during static initialisation already finds it.
    static StderrMessageSink sink;
    return sink;
}

MessageSink*& InstalledSink() {
    static MessageSink* sink = nullptr;
    return sink;
}

} // namespace

void SetMessageSink(MessageSink* sink) {
    InstalledSink() = sink;
}

MessageSink* CurrentMessageSink() {
    MessageSink* sink = InstalledSink();
    return sink ? sink : &DefaultSink();
}

void ShowMessage(const std::string& text, const std::string& caption) {
    CurrentMessageSink()->ShowMessage(text, caption);
}

void ShowWarning(const std::string& text, const std::string& caption) {
    CurrentMessageSink()->ShowWarning(text, caption);
}

std::string EscapeLineBreaks(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // CR LF counts as one break and gives one "\n", its LF being skipped; a lone CR gives
        // "\r".
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            result += "\\n";
            ++i;
        } else if (c == '\n') {
            result += "\\n";
        } else if (c == '\r') {
            result += "\\r";
        } else {
            result += c;
        }
    }
    return result;
}

void StderrMessageSink::ShowMessage(const std::string& text, const std::string&) {
    std::string line = EscapeLineBreaks(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

// The initialiser reads the old pointer before the body replaces it; the other way round, previous
// would point to this recorder.
MessageRecorder::MessageRecorder() : previous(InstalledSink()) {
    SetMessageSink(this);
}

MessageRecorder::~MessageRecorder() {
    SetMessageSink(previous);
}

void MessageRecorder::ShowMessage(const std::string& text, const std::string& caption) {
    entries.push_back({text, caption});
}

void MessageRecorder::ShowWarning(const std::string& text, const std::string& caption) {
    entries.push_back({text, caption, true});
}

std::vector<std::string> MessageRecorder::Texts() const {
    std::vector<std::string> texts;
    for (const Entry& e : entries)
        texts.push_back(e.text);
    return texts;
}

MessageTap::MessageTap() : previous(InstalledSink()) {
    SetMessageSink(this);
}

MessageTap::~MessageTap() {
    SetMessageSink(previous);
}

void MessageTap::ShowMessage(const std::string& text, const std::string& caption) {
    // Recorded first, then passed on. A null previous means the default was in use, so the message
    // goes to stderr.
    entries.push_back({text, caption});
    (previous ? previous : &DefaultSink())->ShowMessage(text, caption);
}

void MessageTap::ShowWarning(const std::string& text, const std::string& caption) {
    entries.push_back({text, caption, true});
    (previous ? previous : &DefaultSink())->ShowWarning(text, caption);
}

} // namespace moxel
