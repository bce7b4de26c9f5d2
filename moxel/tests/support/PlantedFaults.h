/*
 * Turns an entry of a table into a mission on disk, so that what the checker reports can be
 * compared with the findings listed in the same entry. The writer saves a new document first, then
 * builds the script text from a shared opening followed by the entry's own actions. That order
 * fixes the action numbers quoted in the findings: the squad is action 1 and SucceedMission action
 * 2, so an entry's first action is 3. A change to the shared opening therefore means renumbering
 * the expected texts. The base directory has to be set before a mission is written.
 */
#pragma once
// Small missions over the demo data, each with one fault planted for one check of the mission
// checker (and one clean), with the findings the checker must give, as `moxel-tool lint`
// prints them after the mission's path. The checker's tests and the command line's tests run
// the same table.
//
// Every mission starts as a new map saved by the document; its script file and texts are then
// written by hand, as a designer's editor would. The clean part of each: the squad "Rifles" on
// flat ground in START, and a SucceedMission.

#include "datafiles/BaseDirectory.h"
#include "document/MapDocument.h"
#include "support/DemoDataDirectory.h"
#include "tool/ScriptFileText.h"
#include "vocabulary/Types.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace moxel::test {

// The table fills this by position, so a new field belongs at the end with a default; put in the
// middle, it would shift the values of the entries that go beyond `expected`. A bare {} in an
// entry keeps a place: in "notcompleted" two of them stand for `prepare` and `messageBoxTexts`, so
// that the third list lands in `objectiveNames`.
struct PlantedFault {
    const char* name; // also the mission's name
    // The START script's actions after the squad, then any further scripts.
    std::function<void(tool::ScriptFileText&)> scripts;
    // Empty for the clean mission. The \\n inside some texts is a backslash and an n, not a line
    // break, so such a finding stays on one line.
    std::vector<std::string> expected;
    // Settings of the new map before it is saved.
    std::function<void(MapDocument&)> prepare = {};
    std::vector<std::string> messageBoxTexts = {};
    std::vector<std::string> objectiveNames = {};
    // False leaves out SucceedMission. The entry's own actions would then start at number 2
    // instead of 3.
    bool missionEnd = true;
    // False deletes the .ses file once the mission has been saved.
    bool sessionFile = true;
};

// A building with slope modifier 3 whose footprint (25 x 18.75 m) covers (2000, 1997); the
// position is on the 6.25 m grid already, so reading it snaps nothing.
inline void CommandPost(tool::ScriptFileText& s) {
    // With the position as the centre, 18.75 / 2 = 9.375 either side of 1996.875 gives 1987.5 to
    // 2006.25, which are 318 and 321 steps of 6.25. A y of 2000 would put those edges between grid
    // lines.
    s.Action("AddEntity", s.Building("BEL_COMMAND_POST", "Post", 2, 2000, 1996.875f));
}

// The table is built on the first call and lives until the program ends, so references to its
// entries stay valid. The lambdas capture nothing, so the same entry can be written more than
// once.
inline const std::vector<PlantedFault>& PlantedFaults() {
    using tool::ScriptFileText;
    // An entry has to avoid setting off other checks, because its list holds the whole expected
    // result. "mpsession" shows this: it adds a drop zone for team 2, without which the warning of
    // "mpteam" would come as well.
    static const std::vector<PlantedFault> faults = {
        {"clean", [](ScriptFileText&) {}, {}},
        {"unresolved",
         [](ScriptFileText& s) { s.Action("KillEntity", {"Ghost"}); },
         {"error: unresolved-reference: Warning! Failed to tie pointers in script named 'START'",
          "error: unresolved-reference: script \"START\", action 3 \"KillEntity (Ghost)\": names "
          "the entity \"Ghost\", which no script adds"}},
        {"neverrun",
         [](ScriptFileText& s) { s.Script("ORPHAN"); },
         {"warning: script-never-run: script \"ORPHAN\": no RunScript and no CreateTrigger runs "
          "it"}},
        {"noscript",
         [](ScriptFileText& s) {
             s.Action("CreateTrigger", {"Timer", "Clock", "<no script>", "30"});
         },
         {"error: trigger-without-script: script \"START\", action 3 \"CreateTrigger (Clock) -> "
          "<no script>\": the trigger runs no script"}},
        {"nevercreated",
         [](ScriptFileText& s) {
             // One wrong name gives two findings, an error from tying the references and a warning
             // from the check for triggers.
             s.Action("DestroyTrigger", {"1", "Ghost"});
         },
         {"error: unresolved-reference: ActionDestroyTrigger::TiePointers(): Couldn't find "
          "trigger named 'Ghost',\\nwill not reference this trigger",
          "warning: trigger-never-created: script \"START\", action 3 \"DestroyTrigger ()\": "
          "names the trigger \"Ghost\", which no CreateTrigger creates"}},
        {"notcompleted",
         [](ScriptFileText& s) {
             s.Action("AddPointObjective", {"2", "0", "2000", "2000", "-1", "true"});
         },
         {"warning: objective-never-completed: script \"START\", action 3 \"AddPointObjective "
          "(Hold the ford, Visible)\": no CompleteObjective or RemovePointObjective names the "
          "objective \"Hold the ford\" (at 2000.0, 2000.0)"},
         {},
         {},
         {"Hold the ford"}},
        {"unknownindex",
         [](ScriptFileText& s) {
             // The second value is the index into the objective names. This entry supplies no
             // names, so index 4 has nothing to resolve to and the finding can quote only the
             // number.
             s.Action("CompleteObjective", {"1", "4"});
         },
         {"error: objective-unknown: script \"START\", action 3 \"CompleteObjective ()\": names "
          "objective name index 4, which is not among the objective names"}},
        {"unknownname",
         [](ScriptFileText& s) {
             // Index 0 does exist here, as the entry supplies one name. The lookup succeeds and
             // the fault lies one step later: no action adds that objective, so both findings can
             // quote "Hold the ford".
             s.Action("CompleteObjective", {"1", "0"});
         },
         {"error: unresolved-reference: ActionCompleteObjective::TiePointers(): Couldn't find "
          "trigger named 'Hold the ford',\\nwill not reference this trigger",
          "error: objective-unknown: script \"START\", action 3 \"CompleteObjective ()\": names "
          "the objective \"Hold the ford\", which no AddPointObjective adds"},
         {},
         {},
         {"Hold the ford"}},
        {"outside",
         [](ScriptFileText& s) { s.Action("AddDropzone", s.DropZone("Far Away", -1, 300, 300)); },
         {"error: outside-playfield: script \"START\", action 3 \"AddDropzone (Far Away)\": the "
          "drop zone lies outside the playfield (at 300.0, 300.0)"}},
        {"outsidecamera",
         [](ScriptFileText& s) {
             std::vector<std::string> values = {"10", "true", "true", "false"};
             // The values are positional, so the points have to go between the four leading values
             // and the four trailing ones. Only the first point is outside the playfield; the
             // second, at 1500, gives no finding of its own, which is why the text speaks of
             // position one.
             for (const auto& points : {s.Point3(300, 300, 50), s.Point3(1500, 1500, 50)})
                 values.insert(values.end(), points.begin(), points.end());
             values.insert(values.end(), {"0", "0", "0", "0"});
             s.Action("Camera", values);
         },
         {"warning: outside-playfield: script \"START\", action 3 \"Camera\": camera position "
          "one lies outside the playfield (at 300.0, 300.0)"}},
        {"impassable",
         [](ScriptFileText& s) {
             CommandPost(s);
             // The building has taken number 3, so this squad is action 4. Its y of 1997 is within
             // the footprint, which reaches from 1987.5 to 2006.25.
             s.Action("AddEntity", s.Squad("BEL_RIFLE_SECTION", "Squatters", 2, 2000, 1997));
         },
         {"error: impassable-ground: script \"START\", action 4 \"AddEntity (Squatters)\": the "
          "unit stands on impassable ground (at 2000.0, 1997.0)"}},
        {"belowground",
         [](ScriptFileText& s) {
             s.Action("AddEntity", s.Squad("BEL_RIFLE_SECTION", "Diggers", 2, 1600, 1600, -5));
         },
         {"warning: below-ground: script \"START\", action 3 \"AddEntity (Diggers)\": the entity "
          "is 5.0 m below the ground (at 1600.0, 1600.0)"}},
        {"unreachable",
         [](ScriptFileText& s) {
             CommandPost(s);
             // "Rifles" starts at (1500, 1500), from the shared opening, and is sent to a point
             // under the building. The building has to be added for the point to be out of reach.
             s.Action("SetDirectOrder", {"Rifles", "MOVE", "2000", "1997"});
         },
         {"error: unreachable: script \"START\", action 4 \"SetDirectOrder (Rifles)\": the MOVE "
          "point cannot be reached by \"Rifles\" from where it is added (at 2000.0, 1997.0)"}},
        {"duplicate",
         [](ScriptFileText& s) {
             // Type and position differ from those of the first "Rifles", so the name is the only
             // thing the two share. The finding is placed at the second one, action 3.
             s.Action("AddEntity", s.Squad("BEL_PATHFINDERS", "Rifles", 2, 1600, 1600));
         },
         {"error: duplicate-name: script \"START\", action 3 \"AddEntity (Rifles)\": the entity "
          "name \"Rifles\" is also that of the entity of script \"START\", action 1 (at 1600.0, "
          "1600.0)"}},
        {"media",
         [](ScriptFileText& s) { s.Action("SoundTrack", {"NOPE.MPD"}); },
         {"warning: missing-media: script \"START\", action 3 \"SoundTrack (NOPE.MPD)\": the "
          "sound track \"NOPE.MPD\" is not in sound/soundtrack"}},
        {"mpteam",
         [](ScriptFileText&) {},
         {"warning: multiplayer-setup: script \"START\", action 1 \"AddEntity (Rifles)\": team 2 "
          "adds entities but has no drop zone"},
         [](MapDocument& doc) { doc.mission.gameType = GameType::Multiplayer; }},
        {"mpsession",
         [](ScriptFileText& s) { s.Action("AddDropzone", s.DropZone("Landing", 2, 1500, 1600)); },
         {"warning: multiplayer-setup: the multiplayer mission has no session file",
          "error: unresolved-reference: Failed to load session config file, using default "
          "values"},
         [](MapDocument& doc) { doc.mission.gameType = GameType::Multiplayer; },
         {},
         {},
         true,
         false},
        {"flagzone",
         [](ScriptFileText& s) {
             // No `prepare` changes the game type here, so the mission stays single-player, which
             // is what makes the flag zone a fault.
             s.Action("Multi_FlagZone", {"Hill", "1800", "1800", "50"});
         },
         {"warning: multiplayer-setup: script \"START\", action 3 \"Multi_FlagZone (Hill)\": a "
          "flag zone in a single-player mission"}},
        {"noend",
         [](ScriptFileText&) {},
         {"warning: no-mission-end: no script holds a SucceedMission, FailMission or EndMission"},
         {},
         {},
         {},
         false},
    };
    return faults;
}

// Replaces what the file held. Binary mode keeps the line ends exactly as they are in `text` on
// any platform.
inline void WriteTextFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Writes the fault's mission as `directory`/NAME/NAME.map and the rest, over the game data of
// the base directory; false when the document cannot be made or saved.
inline bool WritePlantedMission(const PlantedFault& fault, const std::string& directory) {
    const std::string dir = directory + "/" + fault.name;
    // Comes before the save, which writes into this directory. An existing directory is accepted;
    // a failure throws instead of returning false.
    std::filesystem::create_directories(dir);
    std::unique_ptr<MapDocument> document = CreateMapDocument(nullptr);
    if (!document)
        return false;
    // Has to run before the save, or the changed settings would not reach the saved mission.
    if (fault.prepare)
        fault.prepare(*document);
    if (!document->SaveMission(dir, fault.name))
        return false;
    tool::ScriptFileText scripts(document->layers);
    scripts.Script("START");
    scripts.Action("AddEntity", scripts.Squad("BEL_RIFLE_SECTION", "Rifles", 2, 1500, 1500));
    // Stays between the squad and the entry's actions, because the expected findings count it as
    // action 2.
    if (fault.missionEnd)
        scripts.Action("SucceedMission", {"2"});
    // Called without a test for an empty function, which would throw; an entry with nothing to add
    // passes a lambda with an empty body. It comes last because an entry may open another script,
    // as "neverrun" does, and later actions would then no longer go to START.
    fault.scripts(scripts);
    const std::string base = dir + "/" + fault.name;
    // These four files are written after the save, so that the hand-written text is what remains
    // at their paths.
    WriteTextFile(base + ".sct", scripts.Text());
    WriteTextFile(base + ".mbx", tool::LocalizationText(fault.messageBoxTexts));
    WriteTextFile(base + ".obn", tool::LocalizationText(fault.objectiveNames));
    WriteTextFile(base + ".obd", tool::LocalizationText({}));
    // Has to follow the save, which would otherwise put the file back. A file that is not there is
    // no error.
    if (!fault.sessionFile)
        std::filesystem::remove(base + ".ses");
    return true;
}

} // namespace moxel::test
