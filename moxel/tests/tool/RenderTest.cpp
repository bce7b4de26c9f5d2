// moxel-tool render and the PNG form of export-texture, over the demo data's sample missions.
// The pictures are compared with stored ones by their decoded pixels. After a deliberate
// change of the drawing or of the demo data, MOXEL_UPDATE_RENDERS=1 writes them anew.

#include "datafiles/BaseDirectory.h"
#include "datafiles/DataArchive.h"
#include "editor/EditorTestSupport.h"
#include "imaging/Display.h"
#include "imaging/TgaFile.h"
#include "refdata/Database.h"
#include "support/TempDir.h"
#include "tool/ToolCommand.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace moxel::tool {
namespace {

using test::TempDir;

struct Picture {
    int width = 0;
    int height = 0;
    // Three bytes a pixel with no padding between the rows, so the size is width * height * 3.
    std::vector<std::uint8_t> rgb; // rows from the top
};

// A second decoder, libpng's simplified reader, so the test does not trust the writer's code.
bool ReadPng(const std::string& path, Picture& picture) {
    png_image image{};
    // The simplified reader wants every other field zero and this one set;
    // png_image_begin_read_from_file fails without it.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return false;
    // Setting the format between the two read calls makes libpng convert whatever the file holds
    // to 8-bit RGB. It has to come before PNG_IMAGE_SIZE, which works out the buffer size from it.
    image.format = PNG_FORMAT_RGB;
    picture.width = int(image.width);
    picture.height = int(image.height);
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    // The zero row stride means tightly packed rows, which matches the size reserved above.
    const bool read = png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr);
    png_image_free(&image);
    return read;
}

// The static vector keeps the returned reference valid after the call. An unknown name is recorded
// as a test failure and the first command stands in, so the caller still gets a reference.
const ToolCommand& Command(const std::string& name) {
    static const std::vector<ToolCommand> commands = MissionCommands();
    for (const ToolCommand& c : commands)
        if (name == c.name)
            return c;
    ADD_FAILURE() << "no command " << name;
    return commands.front();
}

class RenderTest : public ::testing::Test {
protected:
    RenderTest() {
        // The output goes to the scratch directory; the tool runs in the game directory.
        SetBaseDirectory(test::DemoDataDirectory());
        // Mission() gives relative paths, which resolve only while the process stands in the demo
        // data directory. The base has to be set before this call.
        ChangeToBaseDirectory();
    }
    // The database and the mounted archives belong to the process, not to the fixture. Dropping
    // both after every test keeps one case from drawing with what another has loaded.
    ~RenderTest() override {
        DestroyDatabase();
        UnmountAllArchives();
    }
    // Calls the command's function in this process and returns its exit status, so args leaves out
    // the command name.
    int Run(const std::string& command, std::vector<std::string> args) {
        return Command(command).run(args);
    }
    static std::string Mission(const std::string& name) {
        return "missions/" + name + "/" + name + ".map";
    }

    TempDir out;
};

struct RenderCase {
    const char* mission;
    const char* name; // of the stored picture
    // Appended after "--size 128". The ridgeline-texture case gives none and so covers the default
    // layer.
    std::vector<std::string> options;
};

class RenderMatches : public RenderTest, public ::testing::WithParamInterface<RenderCase> {};

// Renders one case, decodes the result and counts the pixels that differ from the stored picture.
TEST_P(RenderMatches, TheStoredPicture) {
    const RenderCase& c = GetParam();
    const std::string path = out.Path(std::string(c.name) + ".png");
    std::vector<std::string> args = {Mission(c.mission), path, "--size", "128"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ASSERT_EQ(Run("render", args), kExitOk);
    Picture made;
    ASSERT_TRUE(ReadPng(path, made));
    EXPECT_EQ(made.width, 128);
    EXPECT_EQ(made.height, 128);

    const std::string stored = std::string(MOXEL_FIXTURES_DIR) + "/render/" + c.name + ".png";
    // Only the presence of the variable counts, so a value of 0 switches the update on as well. An
    // update run returns here and compares no pixels.
    if (std::getenv("MOXEL_UPDATE_RENDERS")) {
        std::filesystem::copy_file(path, stored, std::filesystem::copy_options::overwrite_existing);
        return;
    }
    Picture expected;
    ASSERT_TRUE(ReadPng(stored, expected)) << stored;
    // These stop the test on a mismatch because the loop below indexes the expected pixels by the
    // size of the made ones.
    ASSERT_EQ(made.width, expected.width);
    ASSERT_EQ(made.height, expected.height);
    // Counts pixels, not bytes: a pixel that differs in all three channels adds one. Out of 128 *
    // 128 = 16384 pixels, the number tells a stray dot from a changed drawing.
    std::size_t differing = 0;
    for (std::size_t i = 0; i < made.rgb.size(); i += 3)
        differing += made.rgb[i] != expected.rgb[i] || made.rgb[i + 1] != expected.rgb[i + 1] ||
                     made.rgb[i + 2] != expected.rgb[i + 2];
    EXPECT_EQ(differing, 0u) << c.name << ": the picture differs from " << stored;
}

INSTANTIATE_TEST_SUITE_P(
    SampleMissions, RenderMatches,
    ::testing::Values(
        RenderCase{"dawnbreak", "dawnbreak-height", {"--layer", "height"}},
        RenderCase{"dawnbreak", "dawnbreak-texture", {"--layer", "texture"}},
        RenderCase{"dawnbreak", "dawnbreak-light", {"--layer", "light"}},
        RenderCase{"dawnbreak", "dawnbreak-slope", {"--layer", "slope"}},
        RenderCase{"dawnbreak", "dawnbreak-playfield", {"--objects", "--props", "--playfield"}},
        RenderCase{"ridgeline", "ridgeline-height", {"--layer", "height"}},
        RenderCase{"ridgeline", "ridgeline-texture", {}},
        RenderCase{"ridgeline", "ridgeline-light", {"--layer", "light"}},
        RenderCase{"ridgeline", "ridgeline-slope", {"--layer", "slope"}},
        RenderCase{"ridgeline", "ridgeline-playfield", {"--objects", "--props", "--playfield"}}),
    [](const ::testing::TestParamInfo<RenderCase>& info) {
        // GoogleTest does not accept '-' in a test name, so "dawnbreak-height" becomes
        // "dawnbreak_height".
        std::string name = info.param.name;
        for (char& ch : name)
            ch = ch == '-' ? '_' : ch;
        return name;
    });

TEST_F(RenderTest, DrawsTheObjectsAndPropsOnlyWhenAsked) {
    // Uses EXPECT instead of ASSERT because ASSERT returns without a value, which a lambda that
    // returns pixels cannot do.
    const auto render = [&](const std::string& name, std::vector<std::string> options) {
        std::vector<std::string> args = {Mission("dawnbreak"), out.Path(name), "--size", "256"};
        args.insert(args.end(), options.begin(), options.end());
        EXPECT_EQ(Run("render", args), kExitOk) << name;
        Picture p;
        EXPECT_TRUE(ReadPng(out.Path(name), p)) << name;
        return p.rgb;
    };
    const auto bare = render("bare.png", {});
    const auto objects = render("objects.png", {"--objects"});
    const auto props = render("props.png", {"--props"});
    EXPECT_NE(bare, objects);
    EXPECT_NE(bare, props);
    EXPECT_NE(objects, props);
    // Shows that texture is the default layer, and that a second run in the same process gives the
    // same pixels.
    EXPECT_EQ(bare, render("again.png", {"--layer", "texture"}));
}

TEST_F(RenderTest, RefusesBadArgumentsAndWritesNothing) {
    const std::string png = out.Path("x.png");
    // Each list breaks one rule. The sizes 15 and 8193 are refused here, while 16 passes the
    // argument check further down and fails only on the missing directory.
    const std::vector<std::vector<std::string>> usage = {
        {},
        {Mission("dawnbreak")},
        {Mission("dawnbreak"), png, "extra.png"},
        {Mission("dawnbreak"), out.Path("x.tga")},
        {Mission("dawnbreak"), png, "--layer"},
        {Mission("dawnbreak"), png, "--layer", "bump"},
        {Mission("dawnbreak"), png, "--size"},
        {Mission("dawnbreak"), png, "--size", "0"},
        {Mission("dawnbreak"), png, "--size", "15"},
        {Mission("dawnbreak"), png, "--size", "8193"},
        {Mission("dawnbreak"), png, "--size", "12x"},
        {Mission("dawnbreak"), png, "--size", "-64"},
        {Mission("dawnbreak"), png, "--grid"},
    };
    for (const auto& args : usage) {
        std::string line;
        for (const std::string& a : args)
            line += a + " ";
        EXPECT_EQ(Run("render", args), kExitUsage) << line;
    }
    // A well-formed command whose work fails gives kExitFailure, as opposed to kExitUsage for the
    // lists above.
    EXPECT_EQ(Run("render", {"missions/nowhere/nowhere.map", png}), kExitFailure);
    // One check serves all the refusals above that name this file as their output.
    EXPECT_FALSE(std::filesystem::exists(png));
    // A picture that cannot be written: its directory is missing.
    EXPECT_EQ(Run("render", {Mission("dawnbreak"), out.Path("no/such/dir/x.png"), "--size", "16"}),
              kExitFailure);
    // None of the failed runs may leave a current display behind.
    EXPECT_EQ(CurrentDisplay(), nullptr);
}

TEST_F(RenderTest, APlayfieldOffTheMapIsRefusedButTheWholeMapStillDraws) {
    // A copy of the mission whose environment puts the playfield past the map's edge.
    std::filesystem::create_directories(out.Path("copy"));
    // Creates the last directory itself but not its parent, hence the call above. The edit below
    // then touches the copy and not the demo data.
    std::filesystem::copy(test::DemoDataDirectory() + "/missions/dawnbreak",
                          out.Path("copy/dawnbreak"));
    std::string env = out.ReadFile("copy/dawnbreak/dawnbreak.env");
    // The value stands on the line after this key. The key includes its line end, so at +
    // key.size() is the first character of the value.
    const std::string key = "//playfield aspect\r\n";
    const std::size_t at = env.find(key);
    ASSERT_NE(at, std::string::npos);
    // Only the text up to this line end is replaced. With the 20-character key at 100 and an
    // 8-character value, end is 128 and 128 - 100 - 20 = 8 characters go.
    const std::size_t end = env.find("\r\n", at + key.size());
    env.replace(at + key.size(), end - at - key.size(), "9000.000000");
    out.WriteFile("copy/dawnbreak/dawnbreak.env", env);
    const std::string map = out.Path("copy/dawnbreak/dawnbreak.map");
    EXPECT_EQ(Run("render", {map, out.Path("playfield.png"), "--playfield", "--size", "64"}),
              kExitFailure);
    EXPECT_FALSE(std::filesystem::exists(out.Path("playfield.png")));
    EXPECT_EQ(Run("render", {map, out.Path("whole.png"), "--size", "64"}), kExitOk);
}

TEST_F(RenderTest, ExportTextureWritesTheTargaPicturesPixelsAsPng) {
    ASSERT_EQ(Run("export-texture", {Mission("ridgeline"), out.Path("texture.tga")}), kExitOk);
    // The upper-case extension checks that the choice of format ignores letter case.
    ASSERT_EQ(Run("export-texture", {Mission("ridgeline"), out.Path("texture.PNG")}), kExitOk);
    const std::unique_ptr<Image> tga = ReadUserTga24(out.Path("texture.tga"));
    ASSERT_TRUE(tga);
    Picture png;
    ASSERT_TRUE(ReadPng(out.Path("texture.PNG"), png));
    ASSERT_EQ(png.width, 512);
    ASSERT_EQ(png.height, 512);
    // std::equal below gets no end for the second range, so the sizes must agree first.
    ASSERT_EQ(png.rgb.size(), tga->ByteCount());
    EXPECT_TRUE(std::equal(png.rgb.begin(), png.rgb.end(), tga->pixels.get()));
    // A PNG file starts with one non-text byte and then the letters PNG.
    EXPECT_EQ(out.ReadFile("texture.PNG").substr(1, 3), "PNG");
}

} // namespace
} // namespace moxel::tool
