#pragma once
// The squad file model reports its errors through this interface: the windows show a message
// box, tests and the fuzzer record.

#include <string>
#include <vector>

namespace pelto {

class MessageReporter {
public:
    virtual ~MessageReporter() = default;
    // An error message with one OK button.
    virtual void ReportError(const std::string& text) = 0;
};

// Keeps every reported message in order.
class MessageRecorder : public MessageReporter {
public:
    void ReportError(const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

} // namespace pelto
