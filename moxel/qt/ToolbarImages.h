#pragma once
// The toolbar's 16 x 15 pictures and the program icon, drawn in code.

#include <QIcon>
#include <QPixmap>

#include <cstdint>

namespace moxel {

inline constexpr int kToolbarImageWidth = 16;
inline constexpr int kToolbarImageHeight = 15;

// The picture of a toolbar command (New, Open, Save, Cut, Copy, Paste, Undo, Redo, Print,
// About), drawn for a device pixel ratio (2: twice as many pixels each way, the same lines twice as
// wide); a null pixmap for any other command.
QPixmap ToolbarImage(std::int32_t commandId, int ratio = 1);
// The same drawn for ratios 1 and 2, so that a high-density screen gets its own pixels
// rather than an enlarged picture; a null icon for any other command.
QIcon ToolbarIcon(std::int32_t commandId);
QIcon ProgramIcon();

} // namespace moxel
