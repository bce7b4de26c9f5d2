#pragma once
// The controls of the action editor's parameter pages as plain data: what an edit field, a
// drop-down list, a check box, a button or a shown text holds and shows. The pages change
// them; the window toolkit only shows them and hands back what the person typed, chose or
// pressed. Each control carries the number of its template control, by which the windows
// find it.

#include <optional>
#include <string>
#include <vector>

namespace moxel {

enum class FieldFormat {
    Text,
    MultiLineText,
    SignedInteger,
    UnsignedInteger,
    Float,
};

struct EditField {
    int id = 0;
    FieldFormat format = FieldFormat::Text;
    // Numbers only: the value must lie in minimum..maximum.
    bool ranged = false;
    double minimum = 0;
    double maximum = 0;
    // What the field shows.
    std::string text;
    bool enabled = true;
};

// A drop-down list or a plain list box.
struct ChoiceList {
    int id = 0;
    std::vector<std::string> items;
    // -1: nothing selected.
    int selected = -1;
    bool enabled = true;

    bool HasSelection() const {
        return selected >= 0 && static_cast<std::size_t>(selected) < items.size();
    }
    std::string SelectedText() const { return HasSelection() ? items[std::size_t(selected)] : ""; }
    // The first entry equal to `text`, or -1.
    int IndexOf(const std::string& text) const;
};

struct CheckBox {
    int id = 0;
    std::string text;
    bool checked = false;
    bool enabled = true;
};

struct PushButton {
    int id = 0;
    std::string text;
    bool enabled = true;
};

// A text the page shows and changes itself (a caption, a group's title).
struct ShownText {
    int id = 0;
    std::string text;
};

// The data exchange of the edit fields: a number as the field shows it (integers as "%d",
// reals as the shortest text that reads back as the same float).
std::string FormatFieldInteger(long long value);
std::string FormatFieldFloat(float value);
// The message for a field whose text is not a number of its format or lies outside its
// range ("Please enter a number between 0 and 6400."); nothing when the text is good.
std::optional<std::string> CheckField(const EditField& field);
// The value of a field that CheckField accepted (0 for any other).
long long FieldInteger(const EditField& field);
float FieldFloat(const EditField& field);

} // namespace moxel
