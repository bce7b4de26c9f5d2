#pragma once
// The small pieces the editor's dialogs are built from. A control's object name is its
// control number, by which a failed read's field is found again.

#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QDialog;
class QDialogButtonBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace moxel {

struct FieldError;

// A titled box around one widget.
QGroupBox* MakeGroup(const char* title, QWidget* content, QWidget* parent);
QLineEdit* MakeEdit(int control, const std::string& text, QWidget* parent);
// A drop-down list of `names` with `selected` chosen (-1: none).
QComboBox* MakeList(int control, const std::vector<std::string>& names, int selected,
                    QWidget* parent);
QCheckBox* MakeCheck(int control, const char* text, bool checked, QWidget* parent);
// A button that Enter does not press: Enter is for the dialog's OK.
QPushButton* MakeButton(int control, const char* text, QWidget* parent);

// The OK and Cancel buttons, wired to the dialog's accept and reject.
enum class OkDefault { No, Yes };
QDialogButtonBox* MakeOkCancel(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel,
                               OkDefault okDefault = OkDefault::Yes);

// A size in pixels laid out for the desktop's ordinary font (lines 14 pixels high), grown in
// proportion when `widget`'s font is larger, so that a larger font keeps its room. Sizes in
// the toolkit's own units already follow a screen's pixel density.
int FontScaled(int pixels, const QWidget* widget);

// After a read that failed: back to the field that did not read, its text selected.
void FocusFailedField(QWidget* dialog, const std::optional<FieldError>& error);

} // namespace moxel
