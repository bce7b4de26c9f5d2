/*
 * Keeps a recovery copy of the open map in a slot folder under a root directory and offers copies
 * left by editors that no longer run. A slot is guarded by a lock file beside it, held for as long
 * as the store uses the slot; a copy whose lock can be taken counts as abandoned. AutosaveMap
 * decides whether a copy is due, and Write builds it in a fresh folder and then swaps it in. At
 * the other end, OfferRecoveryCopies lists the abandoned copies, and opening one adopts its slot,
 * so that later autosaves replace that same copy.
 */
#include "editor/Recovery.h"

#include "datafiles/MessageSink.h"
#include "document/MapDocument.h"
#include "editor/AppState.h"
#include "editor/UserInterface.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <utility>

namespace moxel {

namespace fs = std::filesystem;

namespace {

constexpr const char* kInfoFile = "info";
constexpr const char* kInfoHeading = "Moxel recovery copy";
constexpr const char* kMissionFolder = "mission";
// The copy of a map never saved is written under this name.
constexpr const char* kUntitledFile = "untitled";
// Names with these suffixes lie in the root beside the slots themselves, so a new suffix has to be
// added to IsSlotName too.
constexpr const char* kNewSuffix = ".new-";
constexpr const char* kOldSuffix = ".old-";
constexpr const char* kLockSuffix = ".lock";
// The longest value the info may hold; paths longer than that are not the editor's.
constexpr std::size_t kLongestValue = 4096;

// Tells a slot from its lock file and from copies half written or set aside: "map-12-900" passes,
// "map-12-900.lock" and "map-12-900.new-a1b2c3" do not.
bool IsSlotName(const std::string& name) {
    return !name.empty() && name[0] != '.' && name.find(kNewSuffix) == std::string::npos &&
           name.find(kOldSuffix) == std::string::npos &&
           name.find(kLockSuffix) == std::string::npos;
}

bool HasControlCharacters(const std::string& text) {
    // The cast matters where char is signed: a byte from 0x80 up, as in UTF-8 names, would be
    // negative there and count as below 0x20.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// A file name of its own, not a path.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name.size() <= 255 && name != "." && name != ".." &&
           name.find('/') == std::string::npos && !HasControlCharacters(name);
}

// Locks `path` (made when missing) for this process; -1 when another process holds it or it
// cannot be opened.
int LockFile(const std::string& path) {
    // The caller owns the descriptor, and closing it frees the lock. O_CLOEXEC keeps a program
    // started by the editor from inheriting it and so holding the lock longer.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    // LOCK_NB makes this fail at once instead of waiting for the other editor to end.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void RemoveTree(const std::string& path) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

// The copy's info as written, or none when it is damaged.
std::optional<RecoveryCopy> ReadInfo(const std::string& folder) {
    std::ifstream in(folder + "/" + kInfoFile);
    std::string line;
    if (!std::getline(in, line) || line != kInfoHeading)
        return std::nullopt;
    RecoveryCopy copy;
    copy.folder = folder;
    std::string file;
    bool timed = false;
    while (std::getline(in, line)) {
        const std::size_t equals = line.find('=');
        // One malformed line rejects the whole copy, while an unknown key is passed over. Only the
        // first '=' divides the line, so "file=a=b" gives the value "a=b".
        if (equals == std::string::npos || line.size() - equals - 1 > kLongestValue)
            return std::nullopt;
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        if (HasControlCharacters(value))
            return std::nullopt;
        if (key == "directory") {
            copy.original.directory = value;
        } else if (key == "name") {
            copy.original.name = value;
        } else if (key == "file") {
            file = value;
        } else if (key == "time") {
            char* end = nullptr;
            copy.written = std::strtoll(value.c_str(), &end, 10);
            // The number has to reach the end of the value: "120" is accepted, "12x" stops at the
            // x and is not. Without a valid time the copy is rejected below.
            timed = !value.empty() && *end == '\0' && copy.written >= 0;
        }
    }
    // An original that is not empty needs a plain file name and an absolute directory longer than
    // "/" alone; an empty one is accepted, as for a map never saved.
    const bool originalKnown = copy.original.IsEmpty() || (IsPlainFileName(copy.original.name) &&
                                                           copy.original.directory.size() > 1 &&
                                                           copy.original.directory[0] == '/');
    if (!timed || !IsPlainFileName(file) || !originalKnown)
        return std::nullopt;
    copy.mission = MapLocation{folder + "/" + kMissionFolder, file};
    std::error_code ec;
    // An intact info is not enough: the mission's map file has to be there as well.
    if (!fs::is_regular_file(MissionFilePath(copy.mission.directory, file, ".map"), ec))
        return std::nullopt;
    return copy;
}

bool WriteInfo(const std::string& folder, const MapLocation& original, const std::string& file,
               std::int64_t written) {
    std::ofstream out(folder + "/" + kInfoFile, std::ios::binary);
    out << kInfoHeading << "\ndirectory=" << original.directory << "\nname=" << original.name
        << "\nfile=" << file << "\ntime=" << written << "\n";
    // Closing writes out what is still buffered, so a disk that fills up only now still turns the
    // result false.
    out.close();
    return bool(out);
}

// Puts the complete copy `fresh` in the place of `target`, in one step where the file system
// can exchange the two, so that there is a whole copy at every moment.
bool Replace(const std::string& fresh, const std::string& target) {
    std::error_code ec;
    if (!fs::exists(target, ec))
        return ::rename(fresh.c_str(), target.c_str()) == 0;
#ifdef RENAME_EXCHANGE
    // After the exchange `fresh` names the earlier copy, so removing it leaves the new one at
    // `target`.
    if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
        RemoveTree(fresh);
        return true;
    }
#endif
    // Otherwise the last copy steps aside first (onto an empty folder of a fresh name).
    std::string old = target + kOldSuffix + "XXXXXX";
    if (!::mkdtemp(old.data()) || ::rename(target.c_str(), old.c_str()) != 0) {
        RemoveTree(old);
        return false;
    }
    // If the new copy cannot move in, the last one is moved back; `fresh` stays for the caller to
    // remove.
    if (::rename(fresh.c_str(), target.c_str()) != 0) {
        ::rename(old.c_str(), target.c_str());
        return false;
    }
    RemoveTree(old);
    return true;
}

} // namespace

std::string RecoveryCopy::MapName() const {
    return original.name.empty() ? std::string("Absolutely Untitled") : original.name;
}

std::string RecoveryCopy::WrittenText() const {
    const std::time_t time = static_cast<std::time_t>(written);
    std::tm local{};
    if (!::localtime_r(&time, &local))
        return std::string();
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

RecoveryStore::RecoveryStore(std::string directory) : root(std::move(directory)) {}

// A slot that has a copy keeps its lock file, but closing the descriptor frees the lock, so the
// next start finds the copy among the abandoned ones.
RecoveryStore::~RecoveryStore() {
    if (lock < 0)
        return;
    // A slot without a copy needs no lock file either.
    std::error_code ec;
    if (!fs::exists(SlotPath(), ec))
        ::unlink((SlotPath() + kLockSuffix).c_str());
    ::close(lock);
}

// The slot is taken at the first write, not at construction, and then kept. `slot` is set only
// once the lock is held, so the other methods test `lock` before they use the slot's path.
bool RecoveryStore::TakeSlot() {
    if (lock >= 0)
        return true;
    std::error_code ec;
    fs::create_directories(root, ec);
    // Named after this process and its start, so that two editors never share a slot.
    const std::string name =
        "map-" + std::to_string(::getpid()) + "-" + std::to_string(std::time(nullptr));
    lock = LockFile(root + "/" + name + kLockSuffix);
    if (lock < 0)
        return false;
    slot = name;
    return true;
}

// The copy is completed in a folder beside the slot before Replace touches the last one, so a save
// that fails halfway leaves the last copy alone. On failure `error` holds the reason and the fresh
// folder is removed.
bool RecoveryStore::Write(MapDocument& document, const MapLocation& original,
                          std::uint64_t revision, std::string& error) {
    if (!TakeSlot()) {
        error = "cannot make the recovery directory " + root;
        return false;
    }
    std::string fresh = SlotPath() + kNewSuffix + "XXXXXX";
    std::error_code ec;
    // The mission gets a folder of its own, so that none of its files can fall on the info file,
    // whatever the map is called.
    if (!::mkdtemp(fresh.data()) || !fs::create_directory(fresh + "/" + kMissionFolder, ec)) {
        RemoveTree(fresh);
        error = "cannot write into " + root;
        return false;
    }
    const std::string file = original.name.empty() ? std::string(kUntitledFile) : original.name;
    // The map's own save, unseen: the title and the session's mission path stay those of the
    // real saves, and what the save would show goes into the error.
    DocumentWindow* window = std::exchange(document.window, nullptr);
    // The window and this path are put back right after the save, whether it worked or not and
    // before any return.
    const std::string sessionMission = document.session.mission;
    bool written = false;
    {
        MessageRecorder messages;
        written = document.SaveMission(fresh + "/" + kMissionFolder, file) &&
                  WriteInfo(fresh, original, file, std::time(nullptr));
        if (!written)
            error = messages.entries.empty() ? "the copy could not be written"
                                             : messages.entries.front().text;
    }
    document.session.mission = sessionMission;
    document.window = window;
    if (!written || !Replace(fresh, SlotPath())) {
        if (written)
            error = "the copy could not replace the last one";
        RemoveTree(fresh);
        return false;
    }
    // Set only after the swap, so a failed attempt does not count its revision as copied.
    copied = revision;
    return true;
}

bool RecoveryStore::HasCopy() const {
    std::error_code ec;
    return lock >= 0 && fs::exists(SlotPath(), ec);
}

// The lock and the slot stay, so the next Write uses the same slot again.
void RecoveryStore::Remove() {
    if (lock >= 0)
        RemoveTree(SlotPath());
}

void RecoveryStore::Saved(MapDocument& document, const MapLocation& saved) {
    if (lock < 0)
        return;
    // This has to come before Remove, which deletes the folder the layer sources may still name.
    document.RenameLayerSources(SlotPath(), saved.directory, saved.name);
    Remove();
}

// Copies come back newest first, without this store's own slot. Those with a damaged info are left
// out but stay on disk.
std::vector<RecoveryCopy> RecoveryStore::Abandoned() const {
    std::vector<RecoveryCopy> copies;
    std::error_code ec;
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsSlotName(name) || (lock >= 0 && name == slot) || !it->is_directory(ec))
            continue;
        // A slot whose editor still runs is locked.
        const std::string lockPath = root + "/" + name + kLockSuffix;
        // Looking for the file first keeps LockFile from making one for a slot that has none. The
        // lock is let go at once, so the answer can go stale, and Delete and Adopt lock again for
        // themselves.
        if (fs::exists(lockPath, ec)) {
            const int fd = LockFile(lockPath);
            if (fd < 0)
                continue;
            ::close(fd);
        }
        if (std::optional<RecoveryCopy> copy = ReadInfo(root + "/" + name))
            copies.push_back(std::move(*copy));
    }
    std::sort(copies.begin(), copies.end(),
              [](const RecoveryCopy& a, const RecoveryCopy& b) { return a.written > b.written; });
    return copies;
}

// Returns false and removes nothing when the lock cannot be had. Otherwise the lock is held until
// the folder is gone.
bool RecoveryStore::Delete(const RecoveryCopy& copy) {
    const int fd = LockFile(copy.folder + kLockSuffix);
    if (fd < 0)
        return false;
    RemoveTree(copy.folder);
    ::unlink((copy.folder + kLockSuffix).c_str());
    ::close(fd);
    return true;
}

// Makes an abandoned copy this store's slot: the folder "map-12-900" under the root gives the slot
// "map-12-900". The copy's lock is taken before the present slot is given up, so a false return
// leaves the store as it was.
bool RecoveryStore::Adopt(const RecoveryCopy& copy) {
    const std::string prefix = root + "/";
    if (copy.folder.compare(0, prefix.size(), prefix) != 0)
        return false;
    const int fd = LockFile(copy.folder + kLockSuffix);
    if (fd < 0)
        return false;
    // The slot this editor had holds no copy: copies are written only while a map is open.
    if (lock >= 0) {
        RemoveTree(SlotPath());
        ::unlink((SlotPath() + kLockSuffix).c_str());
        ::close(lock);
    }
    lock = fd;
    slot = copy.folder.substr(prefix.size());
    // `copied` told of a revision written to the former slot; the adopted one holds none of this
    // session's revisions.
    copied = 0;
    return true;
}

// False means only that a copy was due and could not be written; having no store, no map or
// nothing new to copy is a success. A map without changes loses its copy, which would otherwise be
// offered later with nothing to recover.
bool AutosaveMap(AppState& state, std::string& error) {
    RecoveryStore* store = state.recovery;
    if (!store || !state.document)
        return true;
    if (!state.Modified()) {
        store->Remove();
        return true;
    }
    const std::uint64_t revision = state.history.Revision();
    if (store->Holds(revision))
        return true;
    return store->Write(*state.document, state.location, revision, error);
}

namespace {

// The open document goes first, because Adopt deletes the slot it was copied to. Adopt comes
// before loading, so that the copy is locked while it is read. When another editor has the copy,
// no map is open afterwards.
void OpenRecoveryCopy(AppState& state, UserInterface& ui, const RecoveryCopy& copy) {
    state.editMode = EditMode::None;
    state.DestroyDocument();
    if (!state.recovery->Adopt(copy)) {
        ui.ShowMessage("The copy of " + copy.MapName() + " is in use by another Moxel.",
                       kRecoveryCaption, MessageIcon::Warning);
        return;
    }
    // A copy that does not load stays for the next start.
    state.AttachDocument(OpenMapDocument(state.window, copy.mission));
    // Later autosaves record this place as the original, not the folder of the copy.
    state.location = copy.original;
    if (state.document) {
        // The map of the original place, with changes that are not there.
        state.history.MarkNothingSaved();
        state.document->SetTitle(copy.original.name.empty()
                                     ? UntitledWindowTitle()
                                     : MissionWindowTitle(copy.original.name));
        state.editMode = EditMode::ObjectEdit;
    }
    state.ignoreNextClick = true;
    state.RedrawView();
}

} // namespace

// Asks again after each deletion until no copy is left, one is opened or the user keeps them. The
// list is read anew each time, so a copy that another editor has taken meanwhile drops out.
void OfferRecoveryCopies(AppState& state, UserInterface& ui) {
    if (!state.recovery)
        return;
    for (std::vector<RecoveryCopy> copies = state.recovery->Abandoned(); !copies.empty();
         copies = state.recovery->Abandoned()) {
        const RecoveryAnswer answer = ui.ChooseRecoveryCopy(copies);
        // An index outside the list is treated like Keep.
        if (answer.choice == RecoveryChoice::Keep || answer.index < 0 ||
            std::size_t(answer.index) >= copies.size())
            return;
        // This refers into `copies`, so it must not be used once the loop has fetched the next
        // list.
        const RecoveryCopy& copy = copies[std::size_t(answer.index)];
        if (answer.choice == RecoveryChoice::Open) {
            OpenRecoveryCopy(state, ui, copy);
            return;
        }
        if (ui.AskYesNo("Delete the recovery copy of " + copy.MapName() +
                            "? Its unsaved changes will be lost.",
                        kRecoveryCaption, MessageIcon::Warning))
            state.recovery->Delete(copy);
    }
}

} // namespace moxel
