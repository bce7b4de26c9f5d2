#pragma once
// The one place where the lower layers show a message to the person using the program.
// The editor installs a modal message box, moxel-tool writes to standard error, tests record.

#include <string>
#include <vector>

namespace moxel {

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // An informational or error message with one OK button.
    virtual void ShowMessage(const std::string& text, const std::string& caption) = 0;
    // The same with a warning icon, where the box shows one; plain sinks show it as any other.
    virtual void ShowWarning(const std::string& text, const std::string& caption) {
        ShowMessage(text, caption);
    }
};

// Installs `sink` for the whole process (null restores the default, which writes to stderr).
void SetMessageSink(MessageSink* sink);
MessageSink* CurrentMessageSink();

// Caption defaults to the application name.
void ShowMessage(const std::string& text, const std::string& caption = "Moxel");
void ShowWarning(const std::string& text, const std::string& caption = "Moxel");

// Writes each message to stderr as one line, line breaks inside it written as "\n".
class StderrMessageSink : public MessageSink {
public:
    void ShowMessage(const std::string& text, const std::string& caption) override;
};

// Records messages while it lives; used by tests and by callers that collect messages.
class MessageRecorder : public MessageSink {
public:
    MessageRecorder();
    ~MessageRecorder() override;
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void ShowMessage(const std::string& text, const std::string& caption) override;
    void ShowWarning(const std::string& text, const std::string& caption) override;

    struct Entry {
        std::string text;
        std::string caption;
        bool warning = false;
    };
    std::vector<Entry> entries;
    std::vector<std::string> Texts() const;
    void Clear() { entries.clear(); }

private:
    MessageSink* previous;
};

// Passes every message on to the sink that was installed before it, and records it, while it
// lives: for callers that may have to show the same messages again later.
class MessageTap : public MessageSink {
public:
    MessageTap();
    ~MessageTap() override;
    MessageTap(const MessageTap&) = delete;
    MessageTap& operator=(const MessageTap&) = delete;

    void ShowMessage(const std::string& text, const std::string& caption) override;
    void ShowWarning(const std::string& text, const std::string& caption) override;

    std::vector<MessageRecorder::Entry> entries;

private:
    MessageSink* previous;
};

// One message per line with embedded line breaks escaped, as moxel-tool prints them.
std::string EscapeLineBreaks(const std::string& text);

} // namespace moxel
