/*
 * Turns squad files into two ordered lists and back, and guards the edits made to those lists.
 * LoadFile reads the bytes in one go, walks them line by line and passes checked records to
 * AddLoadedSquad, which translates them through the shared tables and appends them to the list of
 * the keyword's side. WriteFile first checks that the lists it needs are filled, then hands the
 * text from FileText to ReplaceFile. Row edits go through List, which gives null for a side other
 * than 1 or 2. Load and save failures reach the reporter, while a refused edit only returns false.
 */
#include "squadfile/SquadFileModel.h"

#include "squadfile/MessageReporter.h"
#include "squadfile/ReplaceFile.h"
#include "squadfile/SquadTables.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace pelto {

namespace {

const char* const kNoBelmaris = "ERROR: No Belmaris Squads";
const char* const kNoSolvenar = "ERROR: No Solvenar Squads";
const char* const kCannotWrite = "ERROR: Cannot write file.";
const char* const kWriteFailed = "ERROR: Failed to write file.";
const char* const kCannotLoad = "ERROR: Cannot load file.";
const char* const kErrorsInFile = "ERROR: Errors in sqd file.";

const char* const kSquadLine = "SQUAD";
const char* const kEol = "\r\n";

// Callers use empty() on the result to detect an unknown value, so a table entry with an empty
// name would pass for no match.
template <std::size_t N>
std::string NameFor(const std::array<NameValue, N>& table, const std::string& value) {
    for (const NameValue& entry : table)
        if (value == entry.value)
            return entry.name;
    return {};
}

template <std::size_t N>
std::string ValueFor(const std::array<NameValue, N>& table, const std::string& name) {
    for (const NameValue& entry : table)
        if (name == entry.name)
            return entry.value;
    return {};
}

// Reads whole lines out of the file's bytes; CR LF counts as LF. Past the end it gives
// empty lines, as the reader of a finished stream does.
class LineReader {
public:
    // Keeps a reference, so the string must outlive the reader and stay unchanged while it is
    // read.
    explicit LineReader(const std::string& bytes) : text(bytes) {}
    bool AtEnd() const { return position >= text.size(); }
    std::string ReadLine() {
        if (AtEnd())
            return {};
        std::size_t end = text.find('\n', position);
        std::string line;
        // The last line may lack its LF. It is returned as it stands, so a CR at the very end of
        // the bytes stays in the text.
        if (end == std::string::npos) {
            line = text.substr(position);
            position = text.size();
        } else {
            line = text.substr(position, end - position);
            position = end + 1;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
        }
        return line;
    }

private:
    const std::string& text;
    std::size_t position = 0;
};

// False when the path is no regular file that can be read whole.
bool ReadWholeFile(const std::string& path, std::string& bytes) {
    // Opened without waiting, so that a named pipe chosen in the file dialog is refused below
    // instead of blocking the program until something writes to it.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat info {};
    // Checked on the open descriptor rather than on the path, so the file judged here is the one
    // read below.
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descriptor);
        return false;
    }
    // From here the stream owns the descriptor and fclose closes both; the failure paths before
    // that must close it by hand.
    std::FILE* file = ::fdopen(descriptor, "rb");
    if (!file) {
        ::close(descriptor);
        return false;
    }
    bool ok = true;
    char buffer[65536];
    while (ok) {
        std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
        bytes.append(buffer, got);
        // A short read means end of file or an error, and ferror tells which. A file of exactly
        // 65536 bytes takes a second read, which gets 0 bytes and ends the loop.
        if (got < sizeof buffer) {
            ok = !std::ferror(file);
            break;
        }
    }
    std::fclose(file);
    return ok;
}

} // namespace

// In the initializer, &reporter is the address of the parameter, which hides the member of the
// same name.
SquadFileModel::SquadFileModel(MessageReporter& reporter) : reporter(&reporter) {}

void SquadFileModel::ResetModel() {
    missionType = kSinglePlayer;
    singlePlayerTeam = kFirstSide;
    currentTeam = kFirstSide;
    for (auto& list : squads)
        list.clear();
    currentFile = kNewFileName;
}

std::vector<SquadRecord>* SquadFileModel::List(int side) {
    if (side == kFirstSide || side == kSecondSide)
        return &squads[static_cast<std::size_t>(side - 1)];
    return nullptr;
}

// The result is a reference, so the empty fallback is static; a local vector would be gone when
// the caller used it.
const std::vector<SquadRecord>& SquadFileModel::Squads(int side) const {
    static const std::vector<SquadRecord> none;
    if (side == kFirstSide || side == kSecondSide)
        return squads[static_cast<std::size_t>(side - 1)];
    return none;
}

// singlePlayerTeam is a public field that can hold any number. Whatever is not 2 counts as side 1,
// so the result is always a side that has a list.
int SquadFileModel::SinglePlayerSide() const {
    return singlePlayerTeam == kSecondSide ? kSecondSide : kFirstSide;
}

std::int32_t SquadFileModel::SquadCount(int side) const {
    return static_cast<std::int32_t>(Squads(side).size());
}

bool SquadFileModel::AddSquad(int side, const SquadRecord& record) {
    std::vector<SquadRecord>* list = List(side);
    if (!list)
        return false;
    list->push_back(record);
    return true;
}

bool SquadFileModel::InsertSquad(int side, std::int32_t index, const SquadRecord& record) {
    return InsertSquads(side, index, 1, record);
}

// An index equal to the list size is allowed and appends. `record` must not refer to an element of
// the same list, because vector's counted insert does not permit that.
bool SquadFileModel::InsertSquads(int side, std::int32_t index, std::int32_t count,
                                  const SquadRecord& record) {
    std::vector<SquadRecord>* list = List(side);
    if (!list || index < 0 || index > static_cast<std::int32_t>(list->size()) || count < 0)
        return false;
    list->insert(list->begin() + index, static_cast<std::size_t>(count), record);
    return true;
}

bool SquadFileModel::RemoveSquads(int side, std::int32_t index, std::int32_t count) {
    std::vector<SquadRecord>* list = List(side);
    // Subtracting count from the size avoids the overflow that index + count could cause. With 5
    // rows and count 3, index 2 passes and index 3 is refused; a count above the size makes the
    // limit negative, so no index passes.
    if (!list || index < 0 || count < 0 || index > static_cast<std::int32_t>(list->size()) - count)
        return false;
    list->erase(list->begin() + index, list->begin() + index + count);
    return true;
}

bool SquadFileModel::ReplaceSquad(int side, std::int32_t index, const SquadRecord& record) {
    std::vector<SquadRecord>* list = List(side);
    if (!list || index < 0 || index >= static_cast<std::int32_t>(list->size()))
        return false;
    (*list)[static_cast<std::size_t>(index)] = record;
    return true;
}

bool SquadFileModel::RemoveSquad(int side, std::int32_t index) {
    return RemoveSquads(side, index, 1);
}

// `to` is the squad's final row, counted after it has been taken out. Moving row 0 of A B C D to 2
// leaves B C D, then gives B C A D. This is also why `to` must be below the old size: the last row
// is the end of the shortened list.
bool SquadFileModel::MoveSquad(int side, std::int32_t from, std::int32_t to) {
    std::vector<SquadRecord>* list = List(side);
    const auto size = static_cast<std::int32_t>(list ? list->size() : 0);
    if (!list || from < 0 || from >= size || to < 0 || to >= size)
        return false;
    SquadRecord moved = std::move((*list)[static_cast<std::size_t>(from)]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(moved));
    return true;
}

// The side is needed because a name can occur on both: "Recon Drone" is RECONDRONE for side 1 and
// VXRECONDRONE for side 2.
std::string SquadFileModel::GetWSquad(const std::string& name, int side) {
    const auto* kinds = SquadKinds(side);
    return kinds ? ValueFor(*kinds, name) : std::string();
}

std::string SquadFileModel::GetWConfig(const std::string& configuration) {
    return ValueFor(kConfigurations, configuration);
}

std::string SquadFileModel::GetWDShip(const std::string& dropShip) {
    return ValueFor(kDropShips, dropShip);
}

std::string SquadFileModel::GetSquad(const std::string& keyword) {
    int side = GetTeam(keyword);
    // SquadKinds may be dereferenced here only because GetTeam's nonzero results are 1 and 2, for
    // which a table exists.
    return side ? NameFor(*SquadKinds(side), keyword) : std::string();
}

std::string SquadFileModel::GetConfig(const std::string& suffix) {
    return NameFor(kConfigurations, suffix);
}

std::string SquadFileModel::GetDShip(const std::string& value) {
    return NameFor(kDropShips, value);
}

// Side 1 is searched first, so a keyword present in both tables would count as side 1.
int SquadFileModel::GetTeam(const std::string& keyword) {
    for (int side : {kFirstSide, kSecondSide})
        if (!NameFor(*SquadKinds(side), keyword).empty())
            return side;
    return 0;
}

// Unknown suffixes and drop ship values are not refused here but stored as empty names; LoadFile
// rules them out before calling. For an unknown keyword GetTeam gives 0, and AddSquad then refuses
// the record.
bool SquadFileModel::AddLoadedSquad(const std::string& keyword, const std::string& suffix,
                                    const std::string& weapon, const std::string& equipment,
                                    const std::string& dropShipValue) {
    SquadRecord record;
    record.squad = GetSquad(keyword);
    record.configuration = GetConfig(suffix);
    record.specialWeapon = weapon == kDefaultWeaponValue ? kDefaultText : weapon;
    record.specialEquipment = equipment == kDefaultEquipmentValue ? kDefaultText : equipment;
    record.dropShip = GetDShip(dropShipValue);
    return AddSquad(GetTeam(keyword), record);
}

// A file is accepted whole or not at all: one bad record discards those already added. currentFile
// is left at "New" even after success, so setting it is up to the caller.
bool SquadFileModel::LoadFile(const std::string& path) {
    std::string bytes;
    // The file is read before the reset because `path` may refer to currentFile, which ResetModel
    // overwrites.
    if (!ReadWholeFile(path, bytes)) {
        ResetModel();
        reporter->ReportError(kCannotLoad);
        return true;
    }
    ResetModel();

    enum class Mode { Undecided, Single1, Single2, Multi };
    Mode mode = Mode::Undecided;
    bool error = false;
    bool first = true;
    LineReader in(bytes);

    while (!in.AtEnd()) {
        // Assume failure until a whole record has been stored, so that each break below for a
        // malformed line leaves the error set.
        error = true;
        std::string line;
        bool found = false;
        while (!in.AtEnd()) {
            line = in.ReadLine();
            if (!line.empty()) {
                found = true;
                break;
            }
        }
        if (!found) {
            // Only empty lines were left: fine after a record, an error in a file without one.
            if (!first)
                error = false;
            break;
        }
        bool section =
            line == FindSide(kFirstSide)->sectionLine || line == FindSide(kSecondSide)->sectionLine;
        if (!section && line != kSquadLine)
            break;
        if (section) {
            // A section line only marks the file as multiplayer. The list a squad goes to is
            // chosen by its keyword, not by the section it stands in.
            mode = Mode::Multi;
            in.ReadLine(); // the empty line under the section line
            // A section must start with a squad; a section line followed by nothing fails here,
            // since reading past the end gives an empty line.
            if (in.ReadLine() != kSquadLine)
                break;
        }

        // "LINETROOP_B" splits at position 9 into the keyword "LINETROOP" and the suffix "_B".
        std::string keywordLine = in.ReadLine();
        std::size_t underscore = keywordLine.find('_');
        if (underscore == std::string::npos)
            break;
        std::string keyword = keywordLine.substr(0, underscore);
        int side = GetTeam(keyword);
        if (GetSquad(keyword).empty())
            break;
        // Characters after the suffix letter are ignored.
        std::string suffix = keywordLine.substr(underscore, 2);
        if (GetConfig(suffix).empty())
            break;

        std::string weapon = in.ReadLine();
        std::string equipment = in.ReadLine();
        std::string dropShip = in.ReadLine();
        if (GetDShip(dropShip).empty())
            break;
        // The line is dropped without a look at its content, so writers must put a separator
        // between records or the next SQUAD line is lost.
        in.ReadLine(); // the empty separator, or nothing at the end

        AddLoadedSquad(keyword, suffix, weapon, equipment, dropShip);
        // Only the first record decides the side of a single-player file, and a mode already set
        // to Multi is kept.
        if (mode == Mode::Undecided)
            mode = side == kFirstSide ? Mode::Single1 : Mode::Single2;
        error = false;
        first = false;
    }

    // Empty bytes never enter the loop and so arrive here without an error, unlike a file of blank
    // lines alone.
    if (error) {
        ResetModel();
        reporter->ReportError(kErrorsInFile);
        return true;
    }
    switch (mode) {
    case Mode::Undecided:
        break; // an empty file is a new file
    case Mode::Single1:
    case Mode::Single2:
        missionType = kSinglePlayer;
        singlePlayerTeam = mode == Mode::Single1 ? kFirstSide : kSecondSide;
        break;
    case Mode::Multi:
        missionType = kMultiPlayer;
        break;
    }
    return false;
}

std::string SquadFileModel::WriteTroups(int side) const {
    std::string text;
    bool first = true;
    for (const SquadRecord& record : Squads(side)) {
        // The empty line goes between records, not after the last one, so FileText must add its
        // own before a second section.
        if (!first)
            text += kEol;
        first = false;
        text += kSquadLine;
        text += kEol;
        text += GetWSquad(record.squad, side) + GetWConfig(record.configuration) + kEol;
        text +=
            (record.specialWeapon == kDefaultText ? kDefaultWeaponValue : record.specialWeapon) +
            std::string(kEol);
        text += (record.specialEquipment == kDefaultText ? kDefaultEquipmentValue
                                                         : record.specialEquipment) +
                std::string(kEol);
        text += GetWDShip(record.dropShip) + kEol;
    }
    return text;
}

// Any missionType other than kMultiPlayer is written as single player, and then the other side's
// squads are left out of the text.
std::string SquadFileModel::FileText() const {
    if (missionType != kMultiPlayer)
        return WriteTroups(SinglePlayerSide());
    std::string text;
    // One operand has to be a std::string, as two character pointers cannot be added.
    text += FindSide(kFirstSide)->sectionLine + std::string(kEol) + kEol;
    text += WriteTroups(kFirstSide);
    // Ends the last record of side 1 with the separator LoadFile consumes; without it the second
    // section line would be swallowed instead.
    text += kEol;
    text += FindSide(kSecondSide)->sectionLine + std::string(kEol) + kEol;
    text += WriteTroups(kSecondSide);
    return text;
}

// The checks come before ReplaceFile, so a model lacking squads never touches the disk. Single
// player needs only the chosen side's list filled; multiplayer needs both, and if both are empty
// only side 1 is reported.
bool SquadFileModel::WriteFile(const std::string& path) const {
    const char* problem = nullptr;
    if (missionType != kMultiPlayer) {
        if (SinglePlayerSide() == kFirstSide && Squads(kFirstSide).empty())
            problem = kNoBelmaris;
        else if (SinglePlayerSide() == kSecondSide && Squads(kSecondSide).empty())
            problem = kNoSolvenar;
    } else if (Squads(kFirstSide).empty()) {
        problem = kNoBelmaris;
    } else if (Squads(kSecondSide).empty()) {
        problem = kNoSolvenar;
    }
    if (problem) {
        reporter->ReportError(problem);
        return false;
    }

    switch (ReplaceFile(path, FileText())) {
    case ReplaceResult::Written:
        return true;
    case ReplaceResult::CannotCreate:
        reporter->ReportError(kCannotWrite);
        return false;
    case ReplaceResult::WriteFailed:
        reporter->ReportError(kWriteFailed);
        return false;
    }
    // The cases above cover the whole enumeration; this return only gives the function a value on
    // the remaining path.
    return false;
}

} // namespace pelto
