#pragma once
// Writes a whole file so that a failure never damages what was there: the bytes go into a
// temporary file beside the target, which is renamed over the target only when every byte
// was written and the file closed cleanly.

#include <string>

namespace pelto {

enum class ReplaceResult {
    Written,
    CannotCreate, // the target cannot be written or no temporary file can be made beside it
    WriteFailed,  // a write, the flush or the close failed, or the rename did not happen
};

ReplaceResult ReplaceFile(const std::string& path, const std::string& bytes);

} // namespace pelto
