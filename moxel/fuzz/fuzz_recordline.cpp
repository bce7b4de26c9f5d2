// ReadRecordLine and ReadRawLine over a stream of arbitrary bytes.

#include "datafiles/TextRecords.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> copy(data, data + size);
    copy.push_back(0); // fmemopen needs room even for empty input
    std::FILE* stream = fmemopen(copy.data(), size > 0 ? size : 1, "r");
    if (!stream)
        return 0;
    bool raw = size > 0 && (data[0] & 1);
    for (std::size_t calls = 0; !moxel::StreamEnded(stream); ++calls) {
        if (calls > size + 2)
            std::abort();
        bool got = raw ? moxel::ReadRawLine(stream) : moxel::ReadRecordLine(stream);
        std::size_t length = strnlen(moxel::LineBuffer, moxel::kLineBufferSize);
        if (length >= moxel::kLineBufferSize - 1 || (!got && length != 0))
            std::abort();
        if (got && !raw && length > 0 &&
            (moxel::LineBuffer[length - 1] == ' ' || moxel::LineBuffer[length - 1] == '\t'))
            std::abort();
    }
    std::fclose(stream);
    return 0;
}
