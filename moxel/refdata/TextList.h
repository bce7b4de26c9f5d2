#pragma once
// The end of a drop-down list that the database fills, kept free of any window toolkit so that
// the parameter pages, the command line and the tests share the filling code.

#include <string>
#include <vector>

namespace moxel {

class TextList {
public:
    virtual ~TextList() = default;
    // Inserts `text` after the entries already there.
    virtual void Append(const std::string& text) = 0;
};

class VectorTextList : public TextList {
public:
    void Append(const std::string& text) override { items.push_back(text); }
    std::vector<std::string> items;
};

} // namespace moxel
