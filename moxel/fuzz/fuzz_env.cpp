// Loads arbitrary bytes as an environment file, under the old and the current layout, and
// checks that what is saved reads back and saves to the same bytes.
#include "FuzzSupport.h"

#include "datafiles/TextRecords.h"
#include "terrain/EnvironmentSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    moxel::fuzz::Run run;
    run.Write("in.env", data, size);

    for (const char* version : {moxel::Version::kV3223, moxel::EditorVersion}) {
        moxel::LoadedFileVersion = version;
        moxel::EnvironmentSettings loaded;
        if (!moxel::LoadEnvironment(loaded, "in.env"))
            std::abort();
        moxel::LoadedFileVersion = moxel::EditorVersion;
        if (!moxel::SaveEnvironment(loaded, "a.env"))
            std::abort();
        moxel::EnvironmentSettings again;
        if (!moxel::LoadEnvironment(again, "a.env") || !moxel::SaveEnvironment(again, "b.env"))
            std::abort();
        // The header names the path, so compare what follows it.
        std::string a = run.Read("a.env"), b = run.Read("b.env");
        if (a.substr(a.find("//Corvane")) != b.substr(b.find("//Corvane")))
            std::abort();
    }
    return 0;
}
