// new, check, resave, export-texture, render: the editor's document commands and its map view's
// drawing without its windows, run in a game data directory (the base directory). Messages go
// to standard error one a line, as the editor would show them; the summary of check goes to
// standard output.

#include "MissionSession.h"
#include "ToolCommand.h"

#include "datafiles/BaseDirectory.h"
#include "datafiles/MessageSink.h"
#include "datafiles/TextRecords.h"
#include "document/DocumentOperations.h"
#include "document/MapDocument.h"
#include "document/PropContainer.h"
#include "editor/AppState.h"
#include "editor/MapViewDrawing.h"
#include "imaging/HeadlessDisplay.h"
#include "imaging/PngFile.h"
#include "refdata/GameArchives.h"
#include "scripting/Action.h"
#include "scripting/Script.h"
#include "scripting/ScriptContainer.h"
#include "terrain/BriefingImages.h"
#include "terrain/Playfield.h"
#include "terrain/TextureMap.h"
#include "vocabulary/Types.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace moxel::tool {

namespace {

// Whether `path` ends in ".png", in any letter case.
bool NamesPng(const std::string& path) {
    // Without this, size() - 4 would wrap around for a shorter path and substr would throw.
    if (path.size() < 4)
        return false;
    std::string end = path.substr(path.size() - 4);
    // Folds only A to Z, so the result does not depend on the locale.
    for (char& c : end)
        c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return end == ".png";
}

// OUT_DIR/NAME: the mission's directory (created when missing) and name.
bool MissionTarget(const char* command, const std::string& argument, MapLocation& location) {
    // Everything after the last slash is the name: "/work/out/m1" gives directory "/work/out" and
    // name "m1". Only the directory is created here; writing the mission is left to
    // SaveMapDocument.
    const std::string path = Absolute(argument);
    const std::size_t slash = path.find_last_of('/');
    location.directory = path.substr(0, slash);
    location.name = path.substr(slash + 1);
    // A path ending in a slash has an empty name, and "." or ".." would name a directory instead
    // of a mission.
    if (location.name.empty() || location.name == "." || location.name == "..") {
        Failure(command, "'" + argument + "' names no mission (expected OUT_DIR/NAME)");
        return false;
    }
    std::error_code error;
    // This overload reports through error instead of throwing, and a directory that already exists
    // is no error.
    std::filesystem::create_directories(location.directory, error);
    if (error) {
        Failure(command, "cannot create " + location.directory + ": " + error.message());
        return false;
    }
    return true;
}

// Builds the whole text in memory for RunCheck to print. The version and the scripts are not taken
// from the document passed in but from LoadedFileVersion and CurrentScriptContainer, so it has to
// run while the mission just loaded is still the open one.
std::string Summary(const MapDocument& document) {
    std::string out = "version: " + LoadedFileVersion + "\n";
    const TextureFamilySet* family =
        document.textureMap ? document.textureMap->FamilySet() : nullptr;
    out += "family: " + (family ? family->name : std::string("(none)")) + "\n";
    std::size_t objects = 0;
    std::string scripts;
    std::size_t scriptCount = 0;
    // Without a container the summary still has its line, "scripts: 0". The script lines are
    // collected apart because the count, known only after the loop, goes above them.
    if (const ScriptContainer* container = CurrentScriptContainer()) {
        for (const auto& script : container->Scripts()) {
            ++scriptCount;
            scripts += "  " + script->GetName() + ": " + std::to_string(script->ActionCount()) +
                       (script->ActionCount() == 1 ? " action\n" : " actions\n");
            // Counts actions that have a pickable object, so the later "objects" figure can be
            // lower than the sum of the action counts.
            for (const auto& action : script->Actions())
                if (action->PickableObject())
                    ++objects;
        }
    }
    out += "scripts: " + std::to_string(scriptCount) + "\n" + scripts;
    out += "props: " + std::to_string(document.props ? document.props->Count() : 0) + "\n";
    out += "objects: " + std::to_string(objects) + "\n";
    out += "game type: " + Types::NameForGameType(document.mission.gameType) + "\n";
    return out;
}

// Declared ahead because each Run function reports under its own command, and each command's
// definition points to its Run function.
const ToolCommand& NewCommand();
const ToolCommand& CheckCommand();
const ToolCommand& ResaveCommand();
const ToolCommand& ExportCommand();
const ToolCommand& RenderCommand();

int RunNew(const std::vector<std::string>& args) {
    if (args.size() != 1)
        return UsageError(NewCommand(), "expected OUT_DIR/NAME");
    MapLocation target;
    // Checked before the session is set up, so an argument that names no mission fails without
    // mounting the archives.
    if (!MissionTarget(NewCommand().name, args[0], target))
        return kExitFailure;
    CommandSession session;
    if (!MountGameArchives())
        return kExitFailure;
    session.document = NewMapDocument(nullptr);
    // The null test comes first because the save dereferences the document.
    if (!session.document || !SaveMapDocument(*session.document, target))
        return kExitFailure;
    return kExitOk;
}

int RunCheck(const std::vector<std::string>& args) {
    if (args.size() != 1)
        return UsageError(CheckCommand(), "expected MISSION.map");
    // Lives outside the block below, so the session is already closed when the summary is printed
    // and the text must not refer to the document.
    std::string summary;
    {
        CommandSession session;
        if (!session.Open(args[0]))
            return kExitFailure;
        summary = Summary(*session.document);
    }
    // Flushing makes a late write error, such as a full disk, visible in the exit status.
    if (std::fwrite(summary.data(), 1, summary.size(), stdout) != summary.size() ||
        std::fflush(stdout) != 0)
        return Failure(CheckCommand().name, "cannot write the summary");
    return kExitOk;
}

// Opens first, then prepares the target, then changes and saves the document. A mission that fails
// to load therefore leaves no new output directory behind.
int RunResave(const std::vector<std::string>& args) {
    std::vector<std::string> positional;
    bool generateLight = false;
    for (const std::string& a : args) {
        // The option may stand anywhere among the arguments; the order of the two positional ones
        // decides which is source and which is target.
        if (a == "--generate-light")
            generateLight = true;
        else if (a.size() > 1 && a[0] == '-')
            return UsageError(ResaveCommand(), "unknown option '" + a + "'");
        else
            positional.push_back(a);
    }
    if (positional.size() != 2)
        return UsageError(ResaveCommand(), "expected MISSION.map and OUT_DIR/NAME");
    CommandSession session;
    if (!session.Open(positional[0]))
        return kExitFailure;
    MapLocation target;
    if (!MissionTarget(ResaveCommand().name, positional[1], target))
        return kExitFailure;
    // Must precede the save, which would otherwise write the light map as it was loaded. A failure
    // here returns before anything is saved.
    if (generateLight && !session.document->GenerateLightMap())
        return kExitFailure;
    return SaveMapDocument(*session.document, target) ? kExitOk : kExitFailure;
}

int RunExport(const std::vector<std::string>& args) {
    if (args.size() != 2)
        return UsageError(ExportCommand(), "expected MISSION.map and OUT.tga");
    CommandSession session;
    if (!session.Open(args[0]))
        return kExitFailure;
    const std::string out = Absolute(args[1]);
    // Only the ending chooses the format: any name that does not end in .png goes to the Targa
    // export, whatever its extension.
    if (!NamesPng(out))
        return ExportTextureMap(*session.document, out) ? kExitOk : kExitFailure;
    // The same picture as the Targa export, as PNG.
    const std::unique_ptr<Bitmap16> picture =
        session.document->textureMap
            ? TexturePicture(*session.document->textureMap, kExportedTextureSize / kTextureMapSide)
            : nullptr;
    // A document without a texture map yields a null picture and ends in the same message as a
    // failed write.
    if (!picture || !WritePng(*picture, out)) {
        ShowMessage("Failed to export texture map");
        return kExitFailure;
    }
    return kExitOk;
}

// The defaults draw the bare texture layer of the whole map. RunRender's parser overwrites them,
// and FrameView reads size and playfield from here.
struct RenderOptions {
    MapLayer layer = MapLayer::TextureMap;
    bool objects = false;
    bool props = false;
    bool playfield = false;
    std::int32_t size = 1024;
};

// Both limits are inclusive. The picture is square, so memory grows with the square of the size:
// 8192 already means 67,108,864 pixels.
constexpr std::int32_t kMinRenderSize = 16;
constexpr std::int32_t kMaxRenderSize = 8192;

// The process-wide display the drawing goes to, for the length of one render.
class RenderDisplay {
public:
    explicit RenderDisplay(std::int32_t size) {
        auto made = std::make_unique<HeadlessDisplay>(size, size);
        // Taken before the move, which leaves made empty.
        display = made.get();
        // CreateDisplay refuses when it returns false. Clearing the pointer tells the caller so,
        // and keeps the destructor from destroying a display this object did not install.
        if (!CreateDisplay(std::move(made)))
            display = nullptr;
    }
    ~RenderDisplay() {
        if (display)
            DestroyDisplay();
    }
    // A copy would call DestroyDisplay a second time for the same display.
    RenderDisplay(const RenderDisplay&) = delete;
    RenderDisplay& operator=(const RenderDisplay&) = delete;

    // Does not own the display, which was handed to CreateDisplay. It is null when that call
    // failed, so test it before drawing.
    HeadlessDisplay* display = nullptr;
};

// The view state that shows the whole map, or the playfield, in size x size pixels. False
// for a playfield that does not lie on the map (a damaged environment file).
bool FrameView(MapViewState& view, const EnvironmentSettings& environment,
               const RenderOptions& options) {
    view.originU = 0;
    view.originV = 0;
    // At zoom 1 the whole map spans 512 pixels, so a picture of 1024 needs zoom 2.
    view.zoom = float(options.size) / 512.0f;
    if (!options.playfield)
        return true;
    const Playfield playfield = PlayfieldOf(environment);
    // The playfield is a square with side aspect, hence the same value is added to both origins.
    // isfinite rejects infinity and NaN, and a NaN origin fails the comparisons. The lower bound
    // of 100 also keeps the division below away from zero.
    const bool onMap = std::isfinite(playfield.aspect) && playfield.aspect >= 100.0f &&
                       playfield.originX >= 0 && playfield.originZ >= 0 &&
                       playfield.originX + playfield.aspect <= kMapSize &&
                       playfield.originZ + playfield.aspect <= kMapSize;
    if (!onMap)
        return false;
    view.originU = playfield.UMin();
    view.originV = playfield.VMin();
    // Enlarges the whole-map zoom by the ratio of map side to playfield side. For a playfield a
    // quarter of the map wide, at size 1024, that is 2 * 4 = 8; one as wide as the map gives 2
    // again.
    view.zoom = float(options.size) * kMapSize / (512.0f * playfield.aspect);
    return true;
}

// Settles the arguments, including the ending of OUT, before the session opens, so a typing
// mistake costs no load. After that the order is fixed: the framing needs the loaded environment,
// the canvas needs the display, and the PNG is written from the display's screen while it still
// exists.
int RunRender(const std::vector<std::string>& args) {
    const ToolCommand& self = RenderCommand();
    RenderOptions options;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--layer") {
            if (i + 1 >= args.size())
                return UsageError(self, "--layer needs a value");
            const std::string& v = args[++i];
            if (v == "height")
                options.layer = MapLayer::HeightMap;
            else if (v == "texture")
                options.layer = MapLayer::TextureMap;
            else if (v == "light")
                options.layer = MapLayer::LightMap;
            else if (v == "slope")
                options.layer = MapLayer::SlopeMap;
            else
                return UsageError(self,
                                  "layer must be height, texture, light or slope, not '" + v + "'");
        } else if (a == "--size") {
            if (i + 1 >= args.size())
                return UsageError(self, "--size needs a value");
            const std::string& v = args[++i];
            // Parses straight into options.size. The end test rejects trailing text such as
            // "512px", and ec catches text that is no number or does not fit in 32 bits.
            // from_chars accepts neither a leading space nor a plus sign.
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), options.size);
            if (v.empty() || ec != std::errc() || end != v.data() + v.size() ||
                options.size < kMinRenderSize || options.size > kMaxRenderSize)
                return UsageError(self, "size must be a whole number from " +
                                            std::to_string(kMinRenderSize) + " to " +
                                            std::to_string(kMaxRenderSize) + ", not '" + v + "'");
        } else if (a == "--objects") {
            options.objects = true;
        } else if (a == "--props") {
            options.props = true;
        } else if (a == "--playfield") {
            options.playfield = true;
        } else if (a.size() > 1 && a[0] == '-') {
            return UsageError(self, "unknown option '" + a + "'");
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() != 2)
        return UsageError(self, "expected MISSION.map and OUT.png");
    if (!NamesPng(positional[1]))
        return UsageError(self, "the picture is written as PNG: OUT must end in .png");

    // Declared before the RenderDisplay below, so on every return the display is destroyed first
    // and the session after it.
    CommandSession session;
    if (!session.Open(positional[0]))
        return kExitFailure;
    MapDocument& document = *session.document;
    // As the view draws right after Open; the mode decides what is drawn undimmed, and
    // ObjectEdit draws the objects whatever the toggle says.
    AppState state;
    // Sets only the origin and the zoom; layer and toggles follow. A playfield off the map ends
    // the command before a display is made.
    if (!FrameView(state.mapView, document.environment, options))
        return Failure(self.name, "the mission's playfield does not lie on the map");
    state.mapView.layer = options.layer;
    state.viewOptions.ShowObjects = options.objects;
    state.viewOptions.ShowProps = options.props;
    // With both --objects and --props the objects decide the mode, while ShowProps stays on.
    state.editMode = options.objects ? EditMode::ObjectEdit
                     : options.props ? EditMode::PropEdit
                                     : EditMode::TextureEdit;

    RenderDisplay render(options.size);
    if (!render.display)
        return Failure(self.name, "a display exists already");
    MapViewCanvas canvas = CanvasFor(*render.display, options.size, options.size);
    // Turned off so that the view's status text does not end up in the picture.
    canvas.statusText = false;
    if (!DrawMapView(state, document, canvas)) {
        ShowMessage(kMissingCellPictureMessage);
        return kExitFailure;
    }
    // The message names the path as it was typed, not the absolute one used for writing.
    if (!WritePng(render.display->Screen(), Absolute(positional[1])))
        return Failure(self.name, "cannot write " + positional[1]);
    return kExitOk;
}

// This definition and the four below share one pattern: a static built on the first call, so the
// returned reference and the name read through it stay valid for the whole run.
const ToolCommand& NewCommand() {
    static const ToolCommand command = {
        "new", "OUT_DIR/NAME",
        "Run in a game data directory: makes a map from the default terrain, as the editor's\n"
        "New does, and saves it as mission NAME in OUT_DIR (created when missing). Messages go\n"
        "to standard error, one a line. Exit status 1 when the map cannot be made or saved.",
        RunNew};
    return command;
}

const ToolCommand& CheckCommand() {
    static const ToolCommand command = {
        "check", "MISSION.map",
        "Run in a game data directory: opens the mission as the editor's Open does and prints\n"
        "its version, texture family, scripts with their action counts, props, objects and\n"
        "game type. The load's messages go to standard error first. Exit status 1 when the\n"
        "mission does not load.",
        RunCheck};
    return command;
}

const ToolCommand& ResaveCommand() {
    static const ToolCommand command = {
        "resave", "MISSION.map OUT_DIR/NAME [--generate-light]",
        "Run in a game data directory: opens the mission, with --generate-light computes its\n"
        "light map from the terrain and the sun of its environment, and saves it as mission\n"
        "NAME in OUT_DIR (created when missing) in the current layout: the way to upgrade old\n"
        "missions in a batch. Exit status 1 when the mission does not load or save.",
        RunResave};
    return command;
}

const ToolCommand& ExportCommand() {
    static const ToolCommand command = {
        "export-texture", "MISSION.map OUT.tga|OUT.png",
        "Run in a game data directory: opens the mission and writes its whole texture map as\n"
        "a 512 x 512 24-bit Targa picture, as the editor's Export Texturemap does, or as a PNG\n"
        "picture when OUT ends in .png. Exit status 1 when the mission does not load or the\n"
        "picture cannot be written.",
        RunExport};
    return command;
}

const ToolCommand& RenderCommand() {
    static const ToolCommand command = {
        "render",
        "MISSION.map OUT.png [--layer height|texture|light|slope] [--objects] [--props] "
        "[--playfield] [--size N]",
        "Run in a game data directory: opens the mission and draws the whole map (with\n"
        "--playfield only its playfield) as the editor's map view draws it, into a picture of\n"
        "N x N pixels (default 1024, from 16 to 8192) written as PNG. --layer chooses the layer\n"
        "shown (default texture; light is the texture map under the light map); --objects\n"
        "adds the scripts' objects as in Object Edit, --props the props. The playfield frames\n"
        "are always drawn. Exit status 1 when the mission does not load or the picture cannot\n"
        "be drawn or written.",
        RunRender};
    return command;
}

} // namespace

// Returns copies of the five entries, so the caller may reorder or change its list without
// touching the statics the Run functions use. A new command needs its definition above and an
// entry here.
std::vector<ToolCommand> MissionCommands() {
    return {NewCommand(), CheckCommand(), ResaveCommand(), ExportCommand(), RenderCommand()};
}

} // namespace moxel::tool
