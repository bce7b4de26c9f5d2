// DataFile::ReadLine over arbitrary bytes; the first byte chooses the capacity.

#include "datafiles/DataFile.h"

#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    std::size_t capacity = 2 + data[0] % 255;
    moxel::DataFile file;
    file.mode = 2;
    file.size = static_cast<std::uint32_t>(size - 1);
    if (file.size > 0) {
        file.contents = std::make_unique<std::uint8_t[]>(file.size);
        std::memcpy(file.contents.get(), data + 1, file.size);
    }
    std::vector<char> buffer(capacity + 16, 'X');
    // Every call consumes at least one byte or reaches the end.
    for (std::size_t calls = 0; !file.AtEnd(); ++calls) {
        if (calls > size + 1)
            std::abort();
        file.ReadLine(buffer.data(), capacity);
        if (std::memchr(buffer.data(), 0, capacity) == nullptr)
            std::abort();
    }
    return 0;
}
