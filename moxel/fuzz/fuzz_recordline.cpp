// The input is a mission text file, opened as the mission readers open it and read to its
// end once with ReadRecordLine and once with ReadRawLine.

#include "FuzzSupport.h"

#include "datafiles/TextRecords.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace moxel;
    fuzz::Run run;
    run.Write("input.txt", data, size);
    for (bool raw : {false, true}) {
        StdioFile file = OpenStdioFile("input.txt", "rt");
        fuzz::Check(file != nullptr);
        std::FILE* stream = file.get();
        for (std::size_t calls = 0; !StreamEnded(stream); ++calls) {
            fuzz::Check(calls <= size + 1);
            const bool got = raw ? ReadRawLine(stream) : ReadRecordLine(stream);
            const std::size_t length = strnlen(LineBuffer, kLineBufferSize);
            fuzz::Check(length < kLineBufferSize - 1 && (got || length == 0));
            // A record line comes without its indentation and trailing blanks.
            if (got && !raw && length > 0) {
                fuzz::Check(LineBuffer[0] != ' ' && LineBuffer[0] != '\t');
                fuzz::Check(LineBuffer[length - 1] != ' ' && LineBuffer[length - 1] != '\t');
            }
        }
    }
    return 0;
}
