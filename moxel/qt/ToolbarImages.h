#pragma once
// The toolbar's 16 x 15 pictures and the program icon, drawn in code.

#include <QIcon>
#include <QPixmap>

#include <cstdint>

namespace moxel {

inline constexpr int kToolbarImageWidth = 16;
inline constexpr int kToolbarImageHeight = 15;

// The picture of a toolbar command (New, Open, Save, Cut, Copy, Paste, Undo, Redo, Print,
// About); a null pixmap for any other command.
QPixmap ToolbarImage(std::int32_t commandId);
QIcon ProgramIcon();

} // namespace moxel
