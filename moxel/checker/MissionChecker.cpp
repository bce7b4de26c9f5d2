/*
 * Examines a mission's scripts and props and returns a sorted list of findings. A first pass over
 * the scripts records who adds, creates, runs and completes what; a second pass judges each action
 * against those records, so an action may rely on something that a later script provides. The
 * second pass also collects the points that orders send units to, and these are tested afterwards
 * against one labelling of the slope map. Every finding enters through Add, and a final stable
 * sort puts them in script and action order, whatever order the checks ran in.
 */
#include "checker/MissionChecker.h"

#include "checker/SlopeRegions.h"
#include "datafiles/BaseDirectory.h"
#include "datafiles/CLocale.h"
#include "datafiles/MessageSink.h"
#include "document/DocumentOperations.h"
#include "document/MapDocument.h"
#include "document/PropContainer.h"
#include "refdata/Database.h"
#include "refdata/EntityType.h"
#include "refdata/PropType.h"
#include "scripting/DirectOrder.h"
#include "scripting/DropZoneObject.h"
#include "scripting/EntityObject.h"
#include "scripting/FallbackOrder.h"
#include "scripting/PropObject.h"
#include "scripting/RecordIO.h"
#include "scripting/Script.h"
#include "scripting/ScriptContainer.h"
#include "scripting/TextTable.h"
#include "scripting/actions/ActionAddDropzone.h"
#include "scripting/actions/ActionAddEntity.h"
#include "scripting/actions/ActionAddPointObjective.h"
#include "scripting/actions/ActionCamera.h"
#include "scripting/actions/ActionCompleteObjective.h"
#include "scripting/actions/ActionCreateTrigger.h"
#include "scripting/actions/ActionDestroyTrigger.h"
#include "scripting/actions/ActionDropship.h"
#include "scripting/actions/ActionFlagZone.h"
#include "scripting/actions/ActionMessageBox.h"
#include "scripting/actions/ActionRunScript.h"
#include "scripting/actions/ActionSetCampaignFlag.h"
#include "scripting/actions/ActionSetDirectOrder.h"
#include "scripting/actions/ActionSetFallbackOrder.h"
#include "scripting/actions/ActionSoundTrack.h"
#include "scripting/actions/ActionTutorialThing.h"
#include "scripting/actions/ActionUseSpecEqPosition.h"
#include "scripting/actions/EntityAction.h"
#include "terrain/Playfield.h"
#include "terrain/SlopeMap.h"
#include "vocabulary/Types.h"

#include <algorithm>
#include <map>
#include <set>

namespace moxel {

namespace {

namespace Check {
// Each name serves both the table below and the Add calls that report under it, so the names that
// IsCheckName accepts and the names found in findings come from the same constants.
constexpr const char* kUnresolvedReference = "unresolved-reference";
constexpr const char* kScriptNeverRun = "script-never-run";
constexpr const char* kTriggerWithoutScript = "trigger-without-script";
constexpr const char* kTriggerNeverCreated = "trigger-never-created";
constexpr const char* kObjectiveNeverCompleted = "objective-never-completed";
constexpr const char* kObjectiveUnknown = "objective-unknown";
constexpr const char* kOutsidePlayfield = "outside-playfield";
constexpr const char* kImpassableGround = "impassable-ground";
constexpr const char* kBelowGround = "below-ground";
constexpr const char* kUnreachable = "unreachable";
constexpr const char* kDuplicateName = "duplicate-name";
constexpr const char* kMissingMedia = "missing-media";
constexpr const char* kMultiplayerSetup = "multiplayer-setup";
constexpr const char* kTextChangedOnSave = "text-changed-on-save";
constexpr const char* kNoMissionEnd = "no-mission-end";
} // namespace Check

// The table behind Checks() and IsCheckName. It has no influence on the checks themselves: a check
// left out here would still report, but its name would not be recognised. The severity at the
// start of each description is plain text; the real one is passed at the Add calls, so a change of
// severity has to be made in both places.
const CheckInfo kChecks[] = {
    {Check::kUnresolvedReference,
     "error: a name read from the mission that ties to nothing, and each message of its load"},
    {Check::kScriptNeverRun,
     "warning: a script other than START that no RunScript and no CreateTrigger names"},
    {Check::kTriggerWithoutScript, "error: a CreateTrigger that runs no script"},
    {Check::kTriggerNeverCreated,
     "warning: a DestroyTrigger or IsTriggered naming a trigger no CreateTrigger creates"},
    {Check::kObjectiveNeverCompleted,
     "warning: an objective no CompleteObjective or RemovePointObjective names"},
    {Check::kObjectiveUnknown,
     "error: a CompleteObjective or RemovePointObjective naming an objective nothing adds"},
    {Check::kOutsidePlayfield, "error for entities, drop zones and objective points, warning for "
                               "props, waypoints and cameras: a position outside the playfield"},
    {Check::kImpassableGround,
     "error: an infantry, tank or support unit or a drop zone on impassable slope"},
    {Check::kBelowGround, "warning: an object more than 2 m below the ground, or an infantry, "
                          "tank or support unit more than 2 m above it"},
    {Check::kUnreachable,
     "error: an order's point its infantry, tank or support unit cannot reach over the slopes"},
    {Check::kDuplicateName, "error: two entities or two triggers of one name"},
    {Check::kMissingMedia,
     "warning: a sound track, voice wave or speaker movie that is not among the game's files"},
    {Check::kMultiplayerSetup,
     "warning: a multiplayer mission without a session file or with a player team without a "
     "drop zone; flag or score zones in a single-player mission"},
    {Check::kTextChangedOnSave,
     "note: a text that the save stores in another form, which it shows"},
    {Check::kNoMissionEnd,
     "warning: a single-player mission that no SucceedMission, FailMission or EndMission ends"},
};

// How far an object may be from the ground before it is reported.
constexpr float kGroundTolerance = 2.0f;
// Texts longer than this are shown by their beginning.
constexpr std::size_t kLongestShownText = 64;

// Keeps a shown text on one line. A backslash already in the text is passed on as it is, so the
// result is meant for reading and cannot be turned back into the original.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

// The text in quotes; a long one by its beginning (never cutting a UTF-8 sequence), with its
// length when `withLength`.
std::string Quote(const std::string& text, bool withLength = true) {
    // The limit is measured on the raw text before escaping, so the quoted form of a text with
    // line breaks or tabs can come out longer than 64.
    if (text.size() <= kLongestShownText)
        return "\"" + Escaped(text) + "\"";
    // 64 less the three dots leaves 61 bytes. The loop steps back while the first byte to be
    // dropped continues a UTF-8 sequence: with a two-byte letter at bytes 60 and 61, byte 61 is a
    // continuation, the cut moves to 60 and the letter is left out whole. Escaping follows the
    // cut, so an escape is never split.
    std::size_t cut = kLongestShownText - 3;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    std::string quoted = "\"" + Escaped(text.substr(0, cut)) + "...\"";
    if (withLength)
        quoted += " (" + std::to_string(text.size()) + " characters)";
    return quoted;
}

// Decides who is held to the ground rules: the slope check in CheckEntity, the upper limit in
// CheckHeight and the reachability of order points. An entity without a type counts as not mobile
// and is spared all three.
bool IsMobileGroundUnit(const EntityObject& entity) {
    const EntityType* type = entity.GetEntityType();
    return type && (type->branch == BranchType::Infantry || type->branch == BranchType::Tank ||
                    type->branch == BranchType::Support);
}

// Drops the height. Callers that also judge the height read y from GetWorldPosition themselves and
// pass it to CheckHeight separately.
WorldPoint WorldOf(const MissionObject& object) {
    const GroundPoint g = object.GetWorldPosition();
    return WorldPoint{g.x, g.z};
}

// A script's place in the findings: where it is, for the message and the sorting.
struct Site {
    // Null for findings about the mission as a whole, such as load messages and props. The default
    // order of -1 then sorts them ahead of the first script, which has order 0. The pointers do
    // not own anything; they refer to objects held by the script container.
    const Script* script = nullptr;
    int scriptOrder = -1;
    int action = 0; // counted from 1
    // Tells a finding about an action from one about the whole script: when it is null, Context
    // names no action and Add stores action 0.
    const Action* owner = nullptr;

    // Builds the start of a message, for example: script "START", action 3 "...": with the
    // action's description between the last quotes. A site without a script gives an empty text,
    // so the message stands alone. Lengths of long names are left out here to keep the prefix
    // short.
    std::string Context() const {
        if (!script)
            return std::string();
        std::string text = "script " + Quote(script->GetName(), false);
        if (owner)
            text +=
                ", action " + std::to_string(action) + " " + Quote(owner->GetDescription(), false);
        return text + ": ";
    }
};

// A point an order sends a unit to.
struct OrderTarget {
    // Filled by CheckPointList and read by CheckReachability after all actions have been seen. The
    // site is that of the order, not of the action that adds the unit, so the finding points to
    // the order.
    Site site;
    const EntityObject* unit = nullptr;
    std::string what;
    WorldPoint at;
};

// Good for one Run. The look-up tables, targets and entries only fill up and are not cleared, so a
// second Run on the same object would report from the remains of the first. The input is held by
// reference and must outlive the object.
class Checker {
public:
    // The document comes from the input, but the script container and the database are whatever is
    // current at this moment. Either may be null: without a container only load messages and props
    // are looked at, and without a database the media checks are silent.
    explicit Checker(const CheckInput& input)
        : input(input), document(input.document), container(CurrentScriptContainer()),
          database(CurrentDatabase()), playfield(PlayfieldOf(document.environment)) {}

    std::vector<Finding> Run() {
        // A null pointer and an empty list mean different things. An empty list adds nothing here
        // but still enables CheckTriggerNames and CheckObjectiveList, while null turns both of
        // them off.
        if (input.loadMessages)
            for (const std::string& text : *input.loadMessages)
                Add(Severity::Error, Check::kUnresolvedReference, Site{}, text);
        if (container) {
            // What the checks of each action look up is gathered over all scripts first.
            ForEachAction([this](const Site& site, const Action& action) { Note(site, action); });
            // Counts scripts the same way as ForEachAction, so that this finding sorts beside
            // those of the script's actions. It carries action 0 and therefore comes before action
            // 1 of the same script.
            int order = 0;
            for (const auto& script : container->Scripts()) {
                if (script->GetName() != kStartScriptName && !runScripts.count(script.get()))
                    Add(Severity::Warning, Check::kScriptNeverRun, Site{script.get(), order},
                        "no RunScript and no CreateTrigger runs it");
                ++order;
            }
            // Has to follow the complete gathering pass. Were both done in one walk, an order in
            // script 0 to a unit added by script 2 would find no adder and its points would go
            // untested; a completed objective could likewise be reported as never completed.
            ForEachAction(
                [this](const Site& site, const Action& action) { CheckAction(site, action); });
            CheckDuplicateNames();
            CheckMissionSetup();
            // Needs the targets that the second pass has just collected; run any earlier, it would
            // find the list empty and return at once.
            CheckReachability();
        }
        // Props do not belong to scripts, so they are checked even when there is no container.
        // Though added last, these findings end up near the top, because their site has order -1.
        CheckProps();
        // Sorts by script, then action, then check. Example: a prop finding (-1, 0) comes before
        // an unused script (2, 0), which comes before its own third action (2, 3). Findings equal
        // in all three keep the order in which they were added, so the points of a route stay in
        // sequence within one check.
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            if (a.scriptOrder != b.scriptOrder)
                return a.scriptOrder < b.scriptOrder;
            if (a.finding.action != b.finding.action)
                return a.finding.action < b.finding.action;
            return a.finding.check < b.finding.check;
        });
        std::vector<Finding> findings;
        findings.reserve(entries.size());
        for (Entry& e : entries)
            findings.push_back(std::move(e.finding));
        return findings;
    }

private:
    // Carries the script's position next to the finding, because the finding itself holds only the
    // script's name, and a name cannot restore the order of the scripts.
    struct Entry {
        Finding finding;
        int scriptOrder;
    };

    // The only place that fills the entries. The site's context is put in front of the message
    // here, so callers pass just the statement itself. The object name and position are optional
    // and stay empty where a finding has none.
    void Add(Severity severity, const char* check, const Site& site, const std::string& message,
             const std::string& object = std::string(),
             std::optional<WorldPoint> at = std::nullopt) {
        Finding f;
        f.severity = severity;
        f.check = check;
        f.message = site.Context() + message;
        f.script = site.script ? site.script->GetName() : std::string();
        f.action = site.owner ? site.action : 0;
        f.object = object;
        f.position = at;
        entries.push_back({std::move(f), site.scriptOrder});
    }

    // Hands out a Site numbered from script 0 and action 1. The Site is a temporary made for the
    // call, so a visitor that keeps it must copy it, as the maps and targets do. The container is
    // used without a test, and Run calls this only when there is one.
    template <typename Visit> void ForEachAction(Visit visit) const {
        int order = 0;
        for (const auto& script : container->Scripts()) {
            int position = 0;
            for (const auto& action : script->Actions())
                visit(Site{script.get(), order, ++position, action.get()}, *action);
            ++order;
        }
    }

    // What the checks look up: who runs each script, who adds each entity, who creates each
    // trigger, which objectives are completed, the teams of entities and drop zones.
    void Note(const Site& site, const Action& action) {
        // The casts below rely on the type value matching the action's real class. The tables are
        // keyed by object address instead of name, so two entities of one name keep separate
        // records, which CheckDuplicateNames depends on.
        switch (action.GetType()) {
        case ActionType::AddEntity:
            if (const EntityObject* e = static_cast<const ActionAddEntity&>(action).GetEntity()) {
                // Emplace leaves an existing record alone, so an entity added by several actions
                // is placed at the first of them. The same holds for the creators below.
                adders.emplace(e, site);
                // Only teams 0 to 7 are recorded. Team -1 and other values outside that range are
                // therefore never asked for a drop zone in CheckMissionSetup.
                if (e->GetTeam() >= 0 && e->GetTeam() <= 7 && !firstOfTeam.count(e->GetTeam()))
                    firstOfTeam.emplace(e->GetTeam(), site);
            }
            break;
        case ActionType::AddDropzone:
            if (const DropZoneObject* z =
                    static_cast<const ActionAddDropzone&>(action).GetDropZone())
                dropZoneTeams.insert(z->GetTeam());
            break;
        case ActionType::CreateTrigger: {
            const auto& trigger = static_cast<const ActionCreateTrigger&>(action);
            creators.emplace(&trigger.GetTrigger(), site);
            if (trigger.GetTargetScript())
                runScripts.insert(trigger.GetTargetScript());
            // The references of a Random trigger are the scripts it chooses from, so each one
            // counts as run. For other types they can be something else: an IsTriggered trigger
            // refers to triggers.
            if (trigger.GetTriggerType() == TriggerType::Random)
                for (const RegistryItem* s : trigger.GetReferences())
                    runScripts.insert(s);
            break;
        }
        case ActionType::RunScript:
            if (const Script* s = static_cast<const ActionRunScript&>(action).GetTargetScript())
                runScripts.insert(s);
            break;
        // Both kinds of action are read through their common base ObjectiveListAction. Removing an
        // objective counts as much as completing it, since either one settles it.
        case ActionType::CompleteObjective:
        case ActionType::RemovePointObjective:
            for (const RegistryItem* o :
                 static_cast<const ObjectiveListAction&>(action).Objectives())
                completed.insert(o);
            break;
        case ActionType::SucceedMission:
        case ActionType::FailMission:
        case ActionType::EndMission:
            // Set by the mere presence of such an action, even in a script that nothing runs; that
            // script is then reported on its own account.
            missionEnds = true;
            break;
        default:
            break;
        }
    }

    void CheckAction(const Site& site, const Action& action) {
        // An action type without a case here has nothing to check and passes in silence. As in
        // Note, each cast depends on the type value telling the truth about the class, so a new
        // case must use the class that belongs to its type.
        switch (action.GetType()) {
        case ActionType::AddEntity:
            if (const EntityObject* e = static_cast<const ActionAddEntity&>(action).GetEntity())
                CheckEntity(site, *e);
            break;
        case ActionType::AddDropzone:
            if (const DropZoneObject* z =
                    static_cast<const ActionAddDropzone&>(action).GetDropZone())
                CheckDropZone(site, *z);
            break;
        case ActionType::AddPointObjective:
            CheckObjective(site, static_cast<const ActionAddPointObjective&>(action));
            break;
        case ActionType::Camera: {
            const auto& camera = static_cast<const ActionCamera&>(action);
            CheckCameraPosition(site, camera.GetPositionOne(), "camera position one");
            CheckCameraPosition(site, camera.GetPositionTwo(), "camera position two");
            break;
        }
        case ActionType::CompleteObjective:
        case ActionType::RemovePointObjective:
            CheckObjectiveList(site, static_cast<const ObjectiveListAction&>(action));
            break;
        case ActionType::CreateTrigger:
            CheckTrigger(site, static_cast<const ActionCreateTrigger&>(action));
            break;
        case ActionType::DestroyTrigger: {
            const auto& destroy = static_cast<const ActionDestroyTrigger&>(action);
            CheckTriggerNames(site, destroy.GetTriggerNames(), destroy.GetTriggers());
            break;
        }
        case ActionType::Dropship:
            if (const PositionObject* p =
                    static_cast<const ActionDropship&>(action).GetLandingPoint())
                CheckWaypoint(site, WorldOf(*p), "the landing point");
            break;
        // These six types are all read through the base EntityAction; a type may join the group
        // only if its class derives from that base.
        case ActionType::EnableEntity:
        case ActionType::KillEntity:
        case ActionType::RemoveEntity:
        case ActionType::PlayerControl:
        case ActionType::SetBehaviour:
        case ActionType::UseSpecEq: {
            const auto& a = static_cast<const EntityAction&>(action);
            CheckEntityName(site, a.GetEntity(), a.GetEntityNameRead(), "entity");
            break;
        }
        case ActionType::MessageBox:
            CheckMessageBox(site, static_cast<const ActionMessageBox&>(action));
            break;
        case ActionType::RunScript: {
            const auto& run = static_cast<const ActionRunScript&>(action);
            CheckScriptName(site, run.GetTargetScript(), run.GetTargetScriptName());
            break;
        }
        case ActionType::SetCampaignFlag:
        case ActionType::UnsetCampaignFlag:
            CheckStoredLine(site, "campaign flag",
                            static_cast<const ActionCampaignFlag&>(action).GetFlag());
            break;
        case ActionType::SetDirectOrder:
            CheckDirectOrder(site,
                             static_cast<const ActionSetDirectOrder&>(action).GetDirectOrder());
            break;
        case ActionType::SetFallbackOrder:
            CheckFallbackOrder(
                site, static_cast<const ActionSetFallbackOrder&>(action).GetFallbackOrder());
            break;
        case ActionType::SoundTrack: {
            const std::string& file = static_cast<const ActionSoundTrack&>(action).GetFileName();
            // Without a database the list is passed as null, which CheckMedia takes as "cannot
            // tell" and not as "nothing exists". Otherwise every named track would be reported.
            CheckMedia(site, "sound track", file, database ? &database->Soundtracks() : nullptr,
                       "sound/soundtrack");
            CheckStoredLine(site, "file name", file, kNoneText);
            break;
        }
        case ActionType::TutorialThing:
            CheckStoredLine(site, "parameter string",
                            static_cast<const ActionTutorialThing&>(action).GetParameterString());
            break;
        case ActionType::UseSpecEqPosition:
            CheckPointList(site, static_cast<const ActionUseSpecEqPosition&>(action).GetPoint(),
                           "the special equipment position");
            break;
        case ActionType::Multi_FlagZone:
        case ActionType::Multi_ScoreZone: {
            // The points and the name are checked whatever the game type; a zone in a mission that
            // is not multiplayer gets its warning in addition.
            const auto& zone = static_cast<const ActionZone&>(action);
            const bool flag = action.GetType() == ActionType::Multi_FlagZone;
            CheckPointList(site, zone.GetZone(), flag ? "the flag zone" : "the score zone");
            CheckStoredLine(site, "zone name", zone.GetName());
            if (document.mission.gameType != GameType::Multiplayer)
                Add(Severity::Warning, Check::kMultiplayerSetup, site,
                    std::string(flag ? "a flag zone" : "a score zone") +
                        " in a single-player mission");
            break;
        }
        default:
            break;
        }
    }

    // --- references --------------------------------------------------------------------

    // A reference kept by the name read because nothing of that name was there; it ties once
    // something of the name exists, so only a name that still finds nothing is reported.
    void CheckEntityName(const Site& site, const EntityObject* entity, const std::string& nameRead,
                         const char* what) {
        // Being tied, having no name and finding the name now are three separate ways to pass. The
        // pointer is tested first, so a tied entity passes even if it has been renamed since its
        // name was read.
        if (entity || nameRead.empty() || container->FindEntity(nameRead))
            return;
        Add(Severity::Error, Check::kUnresolvedReference, site,
            std::string("names the ") + what + " " + Quote(nameRead) + ", which no script adds",
            nameRead);
    }

    void CheckScriptName(const Site& site, const Script* target, const std::string& nameRead) {
        // The literal means that no script was chosen and is treated like an empty name.
        // CheckTrigger compares with the same text, so the two must change together.
        if (target || nameRead.empty() || nameRead == "<no script>" ||
            container->FindScript(nameRead))
            return;
        Add(Severity::Error, Check::kUnresolvedReference, site,
            "names the script " + Quote(nameRead) + ", which does not exist");
    }

    // Names read from the file against what they tied to: a name that tied to no trigger was
    // dropped on load (the load said so) and is left out of the next save.
    void CheckTriggerNames(const Site& site, const std::vector<std::string>& namesRead,
                           const std::vector<RegistryItem*>& tied) {
        if (!input.loadMessages)
            return;
        for (const std::string& name : namesRead) {
            // Compares with the present names of the tied triggers. One that was renamed after the
            // names were read no longer matches, and the name is then looked up among all triggers
            // before anything is reported.
            const bool found = std::any_of(tied.begin(), tied.end(), [&](const RegistryItem* t) {
                return t->GetName() == name;
            });
            if (!found && !container->FindTrigger(name))
                Add(Severity::Warning, Check::kTriggerNeverCreated, site,
                    "names the trigger " + Quote(name) + ", which no CreateTrigger creates", name);
        }
    }

    void CheckObjectiveList(const Site& site, const ObjectiveListAction& action) {
        if (!input.loadMessages)
            return;
        // A name is settled if one of the action's own objectives bears it or if the container
        // knows a point objective of that name. The second test covers a name that the action did
        // not tie but that does exist.
        const auto tied = [&](const std::string& name) {
            const auto& objectives = action.Objectives();
            return std::any_of(objectives.begin(), objectives.end(),
                               [&](const RegistryItem* o) { return o->GetName() == name; }) ||
                   container->FindPointObjective(name);
        };
        for (const std::string& name : action.NamesRead())
            if (!tied(name))
                Add(Severity::Error, Check::kObjectiveUnknown, site,
                    "names the objective " + Quote(name) + ", which no AddPointObjective adds",
                    name);
        // An index can fail in two ways, and each has its own message: it lies outside the
        // objective names, or it leads to a name that no objective bears. In the second case the
        // finding is the same as for a name read directly, and it carries that name as its object.
        for (int index : action.IndicesRead()) {
            const std::optional<std::string> name = container->ObjectiveNameAt(index);
            if (!name)
                Add(Severity::Error, Check::kObjectiveUnknown, site,
                    "names objective name index " + std::to_string(index) +
                        ", which is not among the objective names");
            else if (!tied(*name))
                Add(Severity::Error, Check::kObjectiveUnknown, site,
                    "names the objective " + Quote(*name) + ", which no AddPointObjective adds",
                    *name);
        }
    }

    void CheckTrigger(const Site& site, const ActionCreateTrigger& trigger) {
        // The type decides which fields are looked at. A campaign flag, entity or area left in a
        // trigger whose type does not use it is not reported.
        const std::int32_t type = trigger.GetTriggerType();
        const std::string& name = trigger.GetTrigger().GetName();
        CheckStoredLine(site, "trigger name", name);
        if (type == TriggerType::CheckCampaignFlagNotSet ||
            type == TriggerType::CheckCampaignFlagSet)
            CheckStoredLine(site, "campaign flag", trigger.GetCampaignFlag());
        if (type == TriggerType::EntityEnterArea || type == TriggerType::UnderAttack ||
            type == TriggerType::WhenKilled)
            CheckEntityName(site, trigger.GetEntity(), trigger.GetEntityName(), "entity");
        if (type == TriggerType::AnyEntityEnterArea || type == TriggerType::CommandApcEnterArea ||
            type == TriggerType::EntityEnterArea || type == TriggerType::TeamEnterArea)
            CheckPointList(site, trigger.GetArea(), "the trigger's area");
        if (type == TriggerType::IsTriggered)
            CheckTriggerNames(site, trigger.GetNames(), trigger.GetReferences());

        const std::string& targetName = trigger.GetTargetScriptName();
        const bool keptName = !targetName.empty() && targetName != "<no script>";
        if (trigger.GetTargetScript() || container->FindScript(keptName ? targetName : ""))
            return;
        // Two different faults are told apart. A kept name that finds no script goes to
        // CheckScriptName as an unresolved reference; null is passed because the search has just
        // failed. Without a name the trigger runs nothing, unless it is a Random one with at least
        // one reference, whose scripts stand there and not in the target.
        if (keptName)
            CheckScriptName(site, nullptr, targetName);
        else if (type != TriggerType::Random || trigger.GetReferences().empty())
            Add(Severity::Error, Check::kTriggerWithoutScript, site, "the trigger runs no script",
                name);
    }

    void CheckObjective(const Site& site, const ActionAddPointObjective& action) {
        const std::string& name = action.GetObjective().GetName();
        // Null when the objective has no point. The playfield test is then skipped, and the
        // remaining findings go out without a position.
        const PositionObject* point = action.GetPoint().FirstPoint();
        std::optional<WorldPoint> at;
        if (point)
            at = WorldOf(*point);
        // Looked up by the address of the objective, not by its name, so a second objective of the
        // same name is not excused by the completion of the first.
        if (!completed.count(&action.GetObjective()))
            Add(Severity::Warning, Check::kObjectiveNeverCompleted, site,
                "no CompleteObjective or RemovePointObjective names the objective " + Quote(name),
                name, at);
        if (at && !InPlayfield(*at))
            Add(Severity::Error, Check::kOutsidePlayfield, site,
                "the objective's point lies outside the playfield", name, at);
        CheckStoredTable(site, "objective name", name);
        CheckStoredTable(site, "objective description", action.GetObjectiveDescription());
    }

    // --- placement ---------------------------------------------------------------------

    bool InPlayfield(WorldPoint p) const {
        // The playfield is a square with sides of length aspect, and its edges belong to it. With
        // originX 100 and aspect 800, an x of 100 or 900 is inside and 900.5 is outside.
        return p.x >= playfield.originX && p.x <= playfield.originX + playfield.aspect &&
               p.z >= playfield.originZ && p.z <= playfield.originZ + playfield.aspect;
    }

    // World z and the row coordinate of the height layers run in opposite directions, hence the
    // subtraction. Without it the height would be taken from the mirrored place on the map.
    float GroundAt(WorldPoint p) const { return document.layers.HeightAt(p.x, kMapSize - p.z); }

    // The slope cell under a world point, none outside the map.
    std::optional<std::pair<std::int32_t, std::int32_t>> CellAt(WorldPoint p) const {
        // The upper limit is exclusive, unlike in InPlayfield, because u = 1 would already be the
        // cell after the last. Example: u = 0.5 on a width of 1024 gives column 512. The min keeps
        // the index within the grid whatever the rounding of the product. No cell is also the
        // answer when there is no slope map, so callers that got one may use the map without
        // testing it.
        const SlopeMap* slope = document.slopeMap.get();
        const MapPoint m = WorldToMap(p.x, p.z);
        if (!slope || !(m.u >= 0 && m.u < 1 && m.v >= 0 && m.v < 1))
            return std::nullopt;
        return std::make_pair(
            std::min(std::int32_t(m.u * float(slope->Width())), slope->Width() - 1),
            std::min(std::int32_t(m.v * float(slope->Height())), slope->Height() - 1));
    }

    // The cells as the slope file holds them: every footprint stamped.
    const std::vector<std::uint8_t>& Stamped() {
        // Computed at the first request and then kept for the whole run, which assumes that the
        // slope map does not change meanwhile. It uses the slope map untested, so callers must
        // know there is one.
        if (!stamped)
            stamped = document.slopeMap->StampedCells();
        return *stamped;
    }

    // The class of a cell as the file has it, leaving out the footprint of `own`.
    std::uint8_t ClassAt(std::int32_t x, std::int32_t y, const SlopeModifierObject* own) {
        // An object may itself stamp a footprint into the slopes. If that were counted, an object
        // whose footprint is impassable would be reported for standing on itself, so its own
        // stamps are left out while those of all other objects remain.
        const SlopeMap& slope = *document.slopeMap;
        const auto& modifiers = slope.Modifiers();
        const bool stamps = std::any_of(modifiers.begin(), modifiers.end(),
                                        [own](const SlopeModifier& m) { return m.object == own; });
        // The usual case: the object stamps nothing, so the shared grid already has the answer. It
        // is indexed row by row: on a width of 1024, cell (5, 2) is entry 2 * 1024 + 5 = 2053.
        if (!stamps)
            return Stamped()[std::size_t(y) * std::size_t(slope.Width()) + std::size_t(x)];
        // Starts again from the bare cell and replays the other modifiers in list order. The last
        // one covering the cell decides: if the first gives class 3 and a later one class 1, the
        // result is 1, so the loop must not stop at the first match.
        std::uint8_t slopeClass = slope.Cell(x, y);
        for (const SlopeModifier& m : modifiers) {
            if (m.object == own)
                continue;
            // A modifier may have no footprint on this grid and is then passed over. The ranges
            // exclude their end: column 10 with 3 columns covers 10, 11 and 12.
            const std::optional<SlopeFootprint> f = FootprintOf(m, slope.Width(), slope.Height());
            if (f && x >= f->column && x < f->column + f->columns && y >= f->row &&
                y < f->row + f->rows)
                slopeClass = m.slopeClass;
        }
        return slopeClass;
    }

    void CheckEntity(const Site& site, const EntityObject& entity) {
        const std::string& name = entity.GetName();
        const WorldPoint at = WorldOf(entity);
        const bool mobile = IsMobileGroundUnit(entity);
        CheckStoredLine(site, "entity name", name, "<noname>");
        // The ground is judged only inside the playfield, so a misplaced unit gets one error and
        // not two for the same mistake. The height is checked in either case.
        if (!InPlayfield(at)) {
            Add(Severity::Error, Check::kOutsidePlayfield, site,
                "the entity lies outside the playfield", name, at);
        } else if (mobile) {
            if (const auto cell = CellAt(at);
                cell && ClassAt(cell->first, cell->second, &entity) >= kSlopeImpassable)
                Add(Severity::Error, Check::kImpassableGround, site,
                    "the unit stands on impassable ground", name, at);
        }
        CheckHeight(site, "the entity", name, at, entity.GetWorldPosition().y, mobile);
    }

    void CheckDropZone(const Site& site, const DropZoneObject& zone) {
        const std::string& name = zone.GetName();
        const WorldPoint at = WorldOf(zone);
        CheckStoredLine(site, "drop zone name", name, "<noname>");
        // Follows the pattern of CheckEntity, except that no zone is exempt from the slope check,
        // since anything may be landed there. Passing false to CheckHeight leaves a zone above the
        // ground unreported.
        if (!InPlayfield(at)) {
            Add(Severity::Error, Check::kOutsidePlayfield, site,
                "the drop zone lies outside the playfield", name, at);
        } else if (const auto cell = CellAt(at);
                   cell && ClassAt(cell->first, cell->second, &zone) >= kSlopeImpassable) {
            Add(Severity::Error, Check::kImpassableGround, site,
                "the drop zone lies on impassable ground", name, at);
        }
        CheckHeight(site, "the drop zone", name, at, zone.GetWorldPosition().y, false);
    }

    // Anything below the ground; a ground unit above it too (an aircraft may fly).
    void CheckHeight(const Site& site, const std::string& what, const std::string& object,
                     WorldPoint at, float y, bool groundUnit) {
        // Exactly 2 m is still accepted. With the ground at 10.0, a y of 7.5 is reported as 2.5 m
        // below and 8.0 is not; 12.5 is reported only for a ground unit. Both directions go out
        // under the same check name, and at most one of them can apply.
        const float ground = GroundAt(at);
        if (y < ground - kGroundTolerance)
            Add(Severity::Warning, Check::kBelowGround, site,
                what + " is " + FormatC("%.1f", double(ground - y)) + " m below the ground", object,
                at);
        else if (groundUnit && y > ground + kGroundTolerance)
            Add(Severity::Warning, Check::kBelowGround, site,
                what + " is " + FormatC("%.1f", double(y - ground)) + " m above the ground", object,
                at);
    }

    void CheckCameraPosition(const Site& site, const PointList& list, const char* what) {
        const PositionObject* point = list.FirstPoint();
        // A camera without this position has nothing to judge. One with a position can get two
        // warnings, for lying outside the playfield and for being below the ground.
        if (!point)
            return;
        const WorldPoint at = WorldOf(*point);
        if (!InPlayfield(at))
            Add(Severity::Warning, Check::kOutsidePlayfield, site,
                std::string(what) + " lies outside the playfield", std::string(), at);
        CheckHeight(site, what, std::string(), at, point->GetWorldPosition().y, false);
    }

    // Only a warning, where entities and drop zones get an error. It takes a finished point so
    // that the landing point of a dropship and the points of a list share one wording.
    void CheckWaypoint(const Site& site, WorldPoint at, const std::string& what) {
        if (!InPlayfield(at))
            Add(Severity::Warning, Check::kOutsidePlayfield, site,
                what + " lies outside the playfield", std::string(), at);
    }

    // Every point of the list; `what` names a single point, the points of a longer list are
    // named by their number.
    void CheckPointList(const Site& site, const PointList& list, const std::string& what,
                        const EntityObject* unit = nullptr) {
        const auto& points = list.Points();
        for (std::size_t i = 0; i < points.size(); ++i) {
            // A list of one is called by its plain name, such as "the MOVE point"; in a longer one
            // the second is "point 2 of the route". The same name is kept in the target, so both
            // findings about a point call it alike.
            const std::string name =
                points.size() == 1 ? what : "point " + std::to_string(i + 1) + " of " + what;
            const WorldPoint at = WorldOf(*points[i]);
            CheckWaypoint(site, at, name);
            // Collected even if the point lies outside the playfield, because the two questions
            // are independent. Without a unit, as for trigger areas and zones, nothing is
            // collected.
            if (unit)
                targets.push_back(OrderTarget{site, unit, name, at});
        }
    }

    // The unit an order's points are checked for: a mobile ground unit that a script adds.
    const EntityObject* OrderedUnit(const EntityObject* entity) const {
        // Depends on the adders being complete. A unit that no script adds has no known starting
        // place, so its points are still checked against the playfield but not for reachability.
        return entity && adders.count(entity) && IsMobileGroundUnit(*entity) ? entity : nullptr;
    }

    void CheckDirectOrder(const Site& site, const DirectOrder& order) {
        CheckEntityName(site, order.GetSource(), order.GetSourceName(), "entity");
        // Points are looked at for MOVE only; for other orders just the name of the source is
        // checked.
        if (order.GetOrderType() == DirectOrderType::Move)
            CheckPointList(site, order.Points(), "the MOVE point", OrderedUnit(order.GetSource()));
    }

    void CheckFallbackOrder(const Site& site, const FallbackOrder& order) {
        CheckEntityName(site, order.GetEntity(), order.GetEntityNameRead(), "entity");
        // Null if the entity is missing, not added by a script or not a mobile ground unit. The
        // point lists below accept that and then check the playfield alone.
        const EntityObject* unit = OrderedUnit(order.GetEntity());
        switch (order.GetOrderType()) {
        case FallbackOrderType::StandGround:
            CheckPointList(site, order.Points(), "the STAND GROUND point", unit);
            break;
        case FallbackOrderType::Star:
        case FallbackOrderType::Patrol:
            CheckPointList(site, order.Points(), "the route", unit);
            break;
        case FallbackOrderType::Scout:
            CheckPointList(site, order.Points(), "the SCOUT point", unit);
            break;
        case FallbackOrderType::Follow:
            CheckEntityName(site, order.GetTarget(), order.GetTargetNameRead(), "FOLLOW target");
            break;
        default:
            break;
        }
    }

    // One labelling of the slope map for every order point of the mission.
    void CheckReachability() {
        // Leaves before the labelling when no order needs it, and guards the uses of the slope map
        // below, Stamped among them.
        if (targets.empty() || !document.slopeMap)
            return;
        const SlopeMap& slope = *document.slopeMap;
        // Cells of one region can be reached from each other, so each target costs two look-ups
        // instead of a path search. The stamped cells are used, so objects that block the ground
        // separate regions too.
        const SlopeRegions regions(Stamped(), slope.Width(), slope.Height());
        for (const OrderTarget& t : targets) {
            const auto start = CellAt(WorldOf(*t.unit));
            // A unit that stands on impassable ground is reported as such; where it could
            // go from there is not known.
            const std::int32_t from = start ? regions.RegionAt(start->first, start->second) : 0;
            // Zero stands both for a unit outside the map, where there is no start cell, and for a
            // cell that belongs to no region. Comparing it further would report every point of
            // such a unit as unreachable.
            if (from == 0)
                continue;
            // Each point is compared with the place where the unit is added, not with the previous
            // point of the route. A unit starting in region 2 with points in regions 2, 5 and 2
            // gets one error, for the second. A point outside the map has no cell and counts as
            // unreachable.
            const auto end = CellAt(t.at);
            if (!end || regions.RegionAt(end->first, end->second) != from)
                Add(Severity::Error, Check::kUnreachable, t.site,
                    t.what + " cannot be reached by " + Quote(t.unit->GetName()) +
                        " from where it is added",
                    t.unit->GetName(), t.at);
        }
    }

    void CheckProps() {
        if (!document.props)
            return;
        int number = 0;
        for (const auto& prop : document.props->Props()) {
            ++number;
            // A prop without a type is still checked; it is then known by its number alone, which
            // counts from 1 in the order of the container.
            const std::string type = prop->GetPropType() ? prop->GetPropType()->name : "";
            const std::string what = "prop " + std::to_string(number) + " " + type;
            const WorldPoint at = WorldOf(*prop);
            if (!InPlayfield(at))
                Add(Severity::Warning, Check::kOutsidePlayfield, Site{},
                    what + " lies outside the playfield", type, at);
            CheckHeight(Site{}, what, type, at, prop->GetWorldPosition().y, false);
        }
    }

    // --- names, media, texts -----------------------------------------------------------

    void CheckDuplicateNames() {
        std::map<std::string, const RegistryItem*> first;
        for (const RegistryItem* item : container->Registry(RegistryKind::Entity)) {
            // The first item of each name stays in the map and later ones are compared with it.
            // Three added entities of one name thus give two findings, both pointing to the first.
            const auto [it, fresh] = first.emplace(item->GetName(), item);
            // An item that no script adds is a placeholder and is not reported itself. If it came
            // first, it still counts as the earlier holder of the name, and the message says so.
            // The casts rely on this registry holding entities only.
            const auto site = adders.find(static_cast<const EntityObject*>(item));
            if (fresh || site == adders.end())
                continue;
            const auto earlier = adders.find(static_cast<const EntityObject*>(it->second));
            Add(Severity::Error, Check::kDuplicateName, site->second,
                "the entity name " + Quote(item->GetName()) + " is also that of " +
                    (earlier == adders.end() ? std::string("a placeholder entity")
                                             : "the entity of " + Where(earlier->second)),
                item->GetName(), WorldOf(*static_cast<const EntityObject*>(item)));
        }
        // Entities and triggers are compared only among their own kind; an entity and a trigger
        // may share a name without a finding.
        first.clear();
        for (const RegistryItem* item : container->Registry(RegistryKind::Trigger)) {
            const auto [it, fresh] = first.emplace(item->GetName(), item);
            const auto site = creators.find(item);
            const auto earlier = creators.find(it->second);
            // Stricter than for entities: both the trigger and the first holder of its name must
            // come from a CreateTrigger, because the message names the script and action of the
            // earlier one.
            if (fresh || site == creators.end() || earlier == creators.end())
                continue;
            Add(Severity::Error, Check::kDuplicateName, site->second,
                "the trigger name " + Quote(item->GetName()) + " is also that of the trigger of " +
                    Where(earlier->second),
                item->GetName());
        }
    }

    // Requires a site with a script. Those in adders and creators come from ForEachAction, which
    // sets one each time.
    static std::string Where(const Site& site) {
        return "script " + Quote(site.script->GetName(), false) + ", action " +
               std::to_string(site.action);
    }

    void CheckMedia(const Site& site, const char* what, const std::string& name,
                    const std::vector<std::string>* list, const char* directory) {
        // No name, the text for "none" and a missing list all mean there is nothing to compare.
        if (name.empty() || name == kNoneText || !list)
            return;
        // The game finds its files whatever the letter case.
        if (std::none_of(list->begin(), list->end(),
                         [&](const std::string& file) { return EqualsIgnoreCase(file, name); }))
            Add(Severity::Warning, Check::kMissingMedia, site,
                std::string("the ") + what + " " + Quote(name) + " is not in " + directory, name);
    }

    void CheckMessageBox(const Site& site, const ActionMessageBox& box) {
        CheckMedia(site, "voice wave", box.GetWave(), database ? &database->VoiceFiles() : nullptr,
                   "sound/voice");
        CheckMedia(site, "speaker movie", box.GetSpeaker(),
                   database ? &database->SpeakerMovies() : nullptr, "movie/briefing");
        // The text of the box goes to the localization files and is tested by their rules, while
        // wave and speaker are written on value lines. The latter two can therefore get both a
        // media warning and a note about their stored form.
        CheckStoredTable(site, "text", box.GetText());
        CheckStoredLine(site, "wave", box.GetWave(), kNoneText);
        CheckStoredLine(site, "speaker", box.GetSpeaker(), kNoneText);
    }

    void CheckStored(const Site& site, const std::string& what, const std::string& text,
                     const std::string& stored) {
        // The callers work out the stored form, each by its own rules; here it is only compared
        // and worded. An empty form gets its own sentence, since quoting nothing would tell the
        // reader little.
        if (stored == text)
            return;
        Add(Severity::Note, Check::kTextChangedOnSave, site,
            "the " + what + " " + Quote(text) +
                (stored.empty() ? std::string(" is not stored: nothing of it reads back")
                                : " is stored as " + Quote(stored)));
    }

    // A text written on a value line of the script file; `placeholder` is what is written
    // when nothing of the text would read back.
    void CheckStoredLine(const Site& site, const std::string& what, const std::string& text,
                         const char* placeholder = kNoneText) {
        if (text.empty())
            return;
        // The text is taken through the form it would have after saving and loading. If nothing is
        // left, the placeholder is what the file gets: an entity name that reads back empty is
        // reported as stored as "<noname>".
        const std::string line = Record::AsReadBack(text);
        CheckStored(site, what, text, line.empty() ? placeholder : line);
    }

    // A text of the localization files. Its line breaks are stored as "~" and "|", which
    // the game shows as line breaks again: that is no change.
    void CheckStoredTable(const Site& site, const std::string& what, const std::string& text) {
        // Applies the expected replacement first so that only other changes remain: "a", CR, LF,
        // "b" becomes "a~|b", and a stored form equal to that is silent. When they differ, the
        // note shows the author's text, not the encoded one.
        std::string encoded = text;
        std::replace(encoded.begin(), encoded.end(), '\r', '~');
        std::replace(encoded.begin(), encoded.end(), '\n', '|');
        const std::string stored = TextTable::StoredForm(text);
        if (stored != encoded)
            CheckStored(site, what, text, stored);
    }

    // --- the mission as a whole --------------------------------------------------------

    void CheckMissionSetup() {
        // The two halves exclude each other: session file and drop zones concern multiplayer
        // missions, an ending action all others. Without a location there is no path to look
        // under, so the session file is not asked for. The tables used here must be complete,
        // which the gathering pass ensures.
        if (document.mission.gameType == GameType::Multiplayer) {
            if (input.location && !FileExistsOnDisk(MissionFilePath(input.location->directory,
                                                                    input.location->name, ".ses")))
                Add(Severity::Warning, Check::kMultiplayerSetup, Site{},
                    "the multiplayer mission has no session file");
            // A drop zone of team -1 serves every team.
            if (!dropZoneTeams.count(-1))
                for (const auto& [team, site] : firstOfTeam)
                    if (!dropZoneTeams.count(std::int8_t(team)))
                        Add(Severity::Warning, Check::kMultiplayerSetup, site,
                            "team " + std::to_string(team) + " adds entities but has no drop zone");
        } else if (!missionEnds) {
            Add(Severity::Warning, Check::kNoMissionEnd, Site{},
                "no script holds a SucceedMission, FailMission or EndMission");
        }
    }

    // Members are initialised in the order they are declared, and the playfield is computed from
    // the document member, so document must stay above playfield.
    const CheckInput& input;
    const MapDocument& document;
    const ScriptContainer* container;
    const Database* database;
    const Playfield playfield;

    // The first action that adds each entity. It answers two questions: whether a script adds the
    // entity at all, and where to place a finding about it.
    std::map<const EntityObject*, Site> adders;
    std::map<const RegistryItem*, Site> creators;
    // One site per team, so a team without a drop zone gives one warning at its first entity and
    // not one for each. The keys lie between 0 and 7, so narrowing them to the type of the drop
    // zone teams loses nothing.
    std::map<std::int32_t, Site> firstOfTeam;
    std::set<std::int8_t> dropZoneTeams;
    std::set<const RegistryItem*> runScripts;
    std::set<const RegistryItem*> completed;
    bool missionEnds = false;
    std::vector<OrderTarget> targets;
    // Empty until first needed, so a mission without units, drop zones or orders to check never
    // pays for the stamping.
    std::optional<std::vector<std::uint8_t>> stamped;
    std::vector<Entry> entries;
};

} // namespace

// These words begin each line of FindingText and also the descriptions in kChecks, so they should
// stay the same in both.
const char* SeverityName(Severity severity) {
    switch (severity) {
    case Severity::Error:
        return "error";
    case Severity::Warning:
        return "warning";
    case Severity::Note:
        return "note";
    }
    // Reached only by a value outside the enumeration, which is then shown as the gravest kind.
    // With no default in the switch, a compiler can warn when a new severity lacks its case.
    return "error";
}

std::span<const CheckInfo> Checks() {
    // The span refers to a constant array with static lifetime, so callers may keep it.
    return kChecks;
}

bool IsCheckName(const std::string& name) {
    // The whole name must match, including letter case; "Below-Ground" and "below" are both
    // refused.
    return std::any_of(std::begin(kChecks), std::end(kChecks),
                       [&](const CheckInfo& c) { return name == c.name; });
}

// Each call makes its own Checker, so nothing carries over between missions. As the scripts and
// the database are taken from the current ones, these must belong to the document in the input
// when this is called.
std::vector<Finding> CheckMission(const CheckInput& input) {
    return Checker(input).Run();
}

// Gives one line per finding, such as: error: outside-playfield: ... (at 12.0, -3.5). Line breaks
// in the message are escaped because load messages are passed on as they came and could otherwise
// split the line. Without a position the bracket is left out.
std::string FindingText(const Finding& finding) {
    std::string text = std::string(SeverityName(finding.severity)) + ": " + finding.check + ": " +
                       EscapeLineBreaks(finding.message);
    if (finding.position)
        text +=
            FormatC(" (at %.1f, %.1f)", double(finding.position->x), double(finding.position->z));
    return text;
}

// Whatever is neither error nor warning counts as a note, so the three counts always add up to the
// number of findings.
FindingCounts CountFindings(const std::vector<Finding>& findings) {
    FindingCounts counts;
    for (const Finding& f : findings) {
        if (f.severity == Severity::Error)
            ++counts.errors;
        else if (f.severity == Severity::Warning)
            ++counts.warnings;
        else
            ++counts.notes;
    }
    return counts;
}

} // namespace moxel
