#pragma once
// Crash recovery. While the open map has unsaved changes the editor writes it now and then as
// a complete mission, with the mission's own save, into a folder of its own under the
// recovery directory: a crash or a killed session then costs only the work since that copy.
// A save of the map, or closing it, removes its copy; at start-up the copies that no running
// editor keeps are offered for opening.
//
// Recovery directory (one per user):
//   <slot>/          the copy of one open map: info and mission/<file>.map, .env, ...
//   <slot>.lock      held locked by the editor whose map it is, for as long as it runs
//   <slot>.new-XXXX  a copy being written; it replaces <slot> only once it is complete
// info: the line "Moxel recovery copy", then directory=, name= (where the map lives; both
// empty for a map never saved), file= (the name of the copy's mission files) and time= (when
// it was written, seconds since 1970).

#include "document/DocumentOperations.h"

#include <cstdint>
#include <string>
#include <vector>

namespace moxel {

struct AppState;
class MapDocument;
class UserInterface;

struct RecoveryCopy {
    // The copy's folder, and its mission as a map directory and name.
    std::string folder;
    MapLocation mission;
    // Where the map lives; empty for a map that was never saved.
    MapLocation original;
    std::int64_t written = 0;

    // "hill", or "Absolutely Untitled" for a map never saved.
    std::string MapName() const;
    // "2026-12-19 14:05" in local time.
    std::string WrittenText() const;
};

class RecoveryStore {
public:
    // `root`: the recovery directory, made when the first copy is written.
    explicit RecoveryStore(std::string root);
    // Lets go of the open map's slot; a copy in it stays for the next start.
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    const std::string& Root() const { return root; }

    // Writes `document` as the open map's copy (it lives at `original`), replacing the last
    // copy only once the new one is complete. The window's title, the messages and the
    // session's mission path are those of the real saves. False with `error` when the copy
    // could not be written; the last copy then stays.
    // `revision` is the history's (EditHistory::Revision) as the copy is written.
    bool Write(MapDocument& document, const MapLocation& original, std::uint64_t revision,
               std::string& error);
    bool HasCopy() const;
    // Whether the copy holds the map as it was at `revision`.
    bool Holds(std::uint64_t revision) const { return HasCopy() && copied == revision; }
    // The open map's copy goes (its changes were saved or discarded, or it has none).
    void Remove();
    // The map was saved at `saved`: the layers it read from its copy name the saved files,
    // and the copy goes.
    void Saved(MapDocument& document, const MapLocation& saved);

    // The copies that no running editor keeps, newest first; a copy whose info is damaged or
    // whose map file is missing is not among them.
    std::vector<RecoveryCopy> Abandoned() const;
    // Deletes a copy of that list; false when another editor has taken it meanwhile.
    bool Delete(const RecoveryCopy& copy);
    // The open map is about to be made from `copy`, which becomes its copy: kept locked, and
    // replaced by its next copy. False when another editor has taken it meanwhile.
    bool Adopt(const RecoveryCopy& copy);

private:
    bool TakeSlot();
    std::string SlotPath() const { return root + "/" + slot; }

    std::string root;
    std::string slot;
    int lock = -1;
    std::uint64_t copied = 0;
};

// Caption of the questions about recovery copies.
inline constexpr const char* kRecoveryCaption = "Recover Maps";

// The autosave: the open map with unsaved changes is written into its copy (again only when
// it changed since); a map without unsaved changes has none. False with `error` when the
// copy could not be written. Nothing without a recovery store.
bool AutosaveMap(AppState& state, std::string& error);

// At start-up, when copies that no running editor keeps exist: lists them through the user
// interface, which opens one, deletes one (asked again, then the list is shown anew) or keeps
// them all. An opened copy is the map of the original directory and name, modified.
void OfferRecoveryCopies(AppState& state, UserInterface& ui);

} // namespace moxel
