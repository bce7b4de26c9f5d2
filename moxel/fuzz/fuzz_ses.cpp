// Loads arbitrary bytes as a session configuration file and checks that what is saved reads
// back and saves to the same bytes.
#include "FuzzSupport.h"

#include "terrain/SessionSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    moxel::fuzz::Run run;
    run.Write("in.ses", data, size);

    moxel::SessionSettings loaded;
    if (!moxel::LoadSession(loaded, "in.ses") || !moxel::SaveSession(loaded, "a.ses"))
        std::abort();
    moxel::SessionSettings again;
    if (!moxel::LoadSession(again, "a.ses") || !moxel::SaveSession(again, "b.ses"))
        std::abort();
    std::string a = run.Read("a.ses"), b = run.Read("b.ses");
    if (a.substr(a.find("//Corvane")) != b.substr(b.find("//Corvane")))
        std::abort();
    return 0;
}
