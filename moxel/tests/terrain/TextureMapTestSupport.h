#pragma once
// Small texture families and hand-made .map files for the texture map tests.

#include "support/TempDir.h"
#include "terrain/TextureMap.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace moxel::test {

struct FamilyRelation {
    std::string type;
    std::string partner;
    std::string base; // texture base name of the relation's nine tiles
};

// A family file with the types in order and one section per type that has relations, the
// relations in the order given; lines end in CR LF.
inline std::string FamilyText(const std::vector<std::string>& types,
                              const std::vector<FamilyRelation>& relations) {
    std::string s = "<TYPES>\r\n";
    for (const std::string& t : types)
        s += t + "\r\n";
    s += "</TYPES>\r\n";
    for (const std::string& t : types) {
        std::string section;
        for (const FamilyRelation& r : relations) {
            if (r.type == t)
                section += r.partner + "\r\n" + r.base + "\r\n";
        }
        if (!section.empty())
            s += "<TYPE>\r\n" + t + "\r\n<RELATIONS>\r\n" + section + "</RELATIONS>\r\n";
    }
    return s;
}

inline void WriteFamily(const TempDir& dir, const std::string& name,
                        const std::vector<std::string>& types,
                        const std::vector<FamilyRelation>& relations) {
    dir.WriteFile("moxeldata/texturefamilies/" + name + ".fam", FamilyText(types, relations));
}

// "PAIR": A <-> B.
inline void WritePairFamily(const TempDir& dir) {
    WriteFamily(dir, "PAIR", {"A", "B"}, {{"A", "B", "ab"}, {"B", "A", "ba"}});
}

// "TRIO": A <-> B <-> C; A and C have no transition, B bridges them.
inline void WriteTrioFamily(const TempDir& dir) {
    WriteFamily(dir, "TRIO", {"A", "B", "C"},
                {{"A", "B", "ab"}, {"B", "A", "ba"}, {"B", "C", "bc"}, {"C", "B", "cb"}});
}

using CellBytes = std::array<std::uint8_t, 3>; // owner index, partner index, tile index

inline void PutField(std::string& s, const std::string& text) {
    std::string field(kMapFileFieldSize, '\0');
    field.replace(0, std::min(text.size(), field.size()), text.substr(0, field.size()));
    s += field;
}

// A 128 x 128 .map file: the cell section and name table are left empty (the reader skips
// them), the tile section comes from `cell`.
inline std::string MapFileBytes(const std::string& family,
                                const std::function<CellBytes(int column, int row)>& cell,
                                const std::string& version = "Moxel Version 3.601") {
    std::string s;
    PutField(s, version);
    s += std::string("\x80\0\0\0\x80\0\0\0", 8);
    s += std::string(128 * 128, '\0');
    s += '\0';
    PutField(s, family);
    for (int row = 0; row < 128; ++row) {
        for (int column = 0; column < 128; ++column) {
            const CellBytes b = cell(column, row);
            s.append(reinterpret_cast<const char*>(b.data()), 3);
        }
    }
    return s;
}

} // namespace moxel::test
