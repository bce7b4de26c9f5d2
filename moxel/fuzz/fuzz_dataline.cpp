// The input is a data file, opened through the data file system and read line by line with
// DataFile::ReadLine at the capacity the reference-data readers use and at two small ones.

#include "FuzzSupport.h"

#include "datafiles/DataFile.h"
#include "datafiles/TextRecords.h"

#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace moxel;
    fuzz::Run run;
    run.Write("moxeldata/input.txt", data, size);
    for (std::size_t capacity : {std::size_t(2), std::size_t(17), kDataLineCapacity}) {
        DataFile file;
        fuzz::Check(OpenDataFile(file, "moxeldata/input.txt") && file.size == size);
        // Past the capacity the buffer must stay as it was.
        std::vector<char> buffer(capacity + 16, 'X');
        // Every call consumes at least one byte or reaches the end.
        for (std::size_t calls = 0; !file.AtEnd(); ++calls) {
            fuzz::Check(calls <= size);
            file.ReadLine(buffer.data(), capacity);
            fuzz::Check(std::memchr(buffer.data(), 0, capacity) != nullptr);
            for (std::size_t i = capacity; i < buffer.size(); ++i)
                fuzz::Check(buffer[i] == 'X');
        }
    }
    return 0;
}
