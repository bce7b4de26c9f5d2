#pragma once
// The squad editor's model: the mission options and one ordered squad list per side, with the
// reading and writing of .sqd files.

#include "squadfile/SquadRecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pelto {

class MessageReporter;

class SquadFileModel {
public:
    static constexpr std::int32_t kSinglePlayer = 1;
    static constexpr std::int32_t kMultiPlayer = 2;
    static constexpr const char* kNewFileName = "New";

    // Errors of loading and writing are reported to `reporter`, which must outlive the model.
    explicit SquadFileModel(MessageReporter& reporter);

    std::int32_t missionType = kSinglePlayer;
    std::int32_t singlePlayerTeam = 1;
    std::int32_t currentTeam = 1;
    std::string currentFile = kNewFileName;

    // The state of a new file: initial options, both lists empty, currentFile "New".
    void ResetModel();

    // The list of side 1 or 2; an empty list for any other number.
    const std::vector<SquadRecord>& Squads(int side) const;
    std::int32_t SquadCount(int side) const;

    // List edits; each returns false and changes nothing for a bad side or position.
    bool AddSquad(int side, const SquadRecord& record);
    bool InsertSquad(int side, std::int32_t index, const SquadRecord& record);
    // `count` copies of `record` at `index`; `count` rows from `index`.
    bool InsertSquads(int side, std::int32_t index, std::int32_t count, const SquadRecord& record);
    bool RemoveSquads(int side, std::int32_t index, std::int32_t count);
    bool ReplaceSquad(int side, std::int32_t index, const SquadRecord& record);
    bool RemoveSquad(int side, std::int32_t index);
    // Takes the squad at `from` out of the list and puts it back at `to`.
    bool MoveSquad(int side, std::int32_t from, std::int32_t to);

    // Resets the model and reads `path` into it. Returns true when the load FAILED (the
    // model is then in the new-file state); the error has been reported.
    bool LoadFile(const std::string& path);
    // Appends a record read from a file to the list of its keyword's side, translating the
    // file values into the names shown. False when the keyword belongs to neither side.
    bool AddLoadedSquad(const std::string& keyword, const std::string& suffix,
                        const std::string& weapon, const std::string& equipment,
                        const std::string& dropShipValue);

    // Checks and writes the model to `path`; the model is not changed. False when the file
    // was not written (the reason has been reported; an old file there is left as it was).
    bool WriteFile(const std::string& path) const;
    // The file text of one side's list (each line ending in CR LF).
    std::string WriteTroups(int side) const;
    // The whole file text WriteFile would write, without its checks.
    std::string FileText() const;

    // Translations for writing: shown name -> file value (empty when unknown).
    static std::string GetWSquad(const std::string& name, int side);
    static std::string GetWConfig(const std::string& configuration);
    static std::string GetWDShip(const std::string& dropShip);
    // Translations for reading: file value -> shown name (empty when unknown).
    static std::string GetSquad(const std::string& keyword);
    static std::string GetConfig(const std::string& suffix);
    static std::string GetDShip(const std::string& value);
    // The side a keyword belongs to: 1, 2, or 0 for neither.
    static int GetTeam(const std::string& keyword);

private:
    std::vector<SquadRecord>* List(int side);
    int SinglePlayerSide() const; // the side a single-player file holds (1 or 2)

    MessageReporter* reporter;
    std::array<std::vector<SquadRecord>, 2> squads;
};

} // namespace pelto
