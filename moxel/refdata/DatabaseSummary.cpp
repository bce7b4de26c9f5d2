/*
 * Builds one string from a loaded database by walking its lists through const accessors, so
 * entries come out in load order and the database stays as it was. Small helpers format values,
 * sizes and name lists, and DescribeDatabase joins their results section by section. The parts
 * that depend on the options are left out when their pointer is null. The object tree is read
 * through Roots(), which sorts pending additions before anything is printed.
 */
#include "refdata/DatabaseSummary.h"

#include "datafiles/CLocale.h"
#include "refdata/Database.h"
#include "refdata/ObjectTree.h"
#include "vocabulary/Types.h"

#include <span>

namespace moxel {

namespace {

// "3 (Tank)" for a value with a name, "9" for one outside the table.
std::string Valued(int value, std::span<const char* const> names) {
    std::string text = std::to_string(value);
    // Entity types may hold values outside the name tables, so the value is checked before it is
    // used as an index.
    if (value >= 0 && static_cast<std::size_t>(value) < names.size())
        text += std::string(" (") + names[static_cast<std::size_t>(value)] + ")";
    return text;
}

std::string Number(float value) {
    // %g keeps at most six significant digits and drops trailing zeros, so 12.50 prints as 12.5
    // and 50.0 as 50.
    return FormatC("%g", static_cast<double>(value));
}

std::string Footprint(const Size3& s) {
    return Number(s.x) + " x " + Number(s.y) + " x " + Number(s.z);
}

void NameList(std::string& out, const char* title, const std::vector<std::string>& names) {
    out += std::string(title) + ": " + std::to_string(names.size()) + "\n";
    for (const std::string& n : names)
        out += "  " + n + "\n";
}

void TreeNode(std::string& out, const ObjectTreeNode& node, int depth) {
    // Roots are indented by 2 spaces, categories at depth 1 by 4 and their types at depth 2 by 6.
    out += std::string(std::size_t(2 * depth + 2), ' ') + node.text + "\n";
    for (const auto& child : node.children)
        TreeNode(out, *child, depth + 1);
}

} // namespace

std::string DescribeDatabase(const Database& db, const DatabaseSummaryOptions& options) {
    std::string out;
    out += "entity types: " + std::to_string(db.EntityTypes().size()) + "\n";
    for (const auto& t : db.EntityTypes()) {
        // The radius is stored as a fraction of the world's width, so it is scaled back to metres:
        // 0.0025 * 6400 prints as 16.
        out += "  " + t->name + ": class " + Valued(t->entityClass, Types::EntityClassTypeNames()) +
               ", force " + Valued(t->force, Types::ForceTypeNames()) + ", branch " +
               Valued(t->branch, Types::BranchTypeNames()) + ", team " +
               std::to_string(t->defaultTeam) + ", radius " + Number(t->radius * kWorldSize) +
               " m, footprint " + Footprint(t->size) + ", slope modifier " +
               std::to_string(t->slopeModifier) + "\n";
    }
    out += "weapons: " + std::to_string(db.Weapons().size()) + "\n";
    for (const auto& w : db.Weapons()) {
        out += "  " + w->displayName + ": users";
        if (w->users.empty())
            out += " none";
        for (std::size_t i = 0; i < w->users.size(); ++i)
            out += (i == 0 ? " " : ", ") + w->users[i]->name;
        out += "\n";
    }
    out += "repeated weapon names: " + std::to_string(db.RepeatedWeapons().size()) + "\n";
    // These weapons were listed above as well; here the name is printed instead of the display
    // name, because the name is what repeats.
    for (const Weapon* w : db.RepeatedWeapons())
        out += "  " + w->name + "\n";
    out += "prop types: " + std::to_string(db.PropTypes().size()) + "\n";
    for (const auto& p : db.PropTypes())
        out += "  " + p->Description() + ": radius " + Number(p->radius * kWorldSize) +
               " m, footprint " + Footprint(p->size) + "\n";
    NameList(out, "skies", db.SkyNames());
    // Only a null pointer drops the line; an empty string still prints the label.
    if (options.skyModel)
        out += "environment sky model: " + *options.skyModel + "\n";
    NameList(out, "voice files", db.VoiceFiles());
    out += "texture families: " + std::to_string(db.TextureFamilies().size()) + "\n";
    for (const std::string& family : db.TextureFamilies()) {
        out += "  " + family + "\n";
        if (!options.familyDetails)
            continue;
        std::string details = options.familyDetails(family);
        std::size_t start = 0;
        // Cuts the details at each newline to indent every line. For "a\nb\n" the start moves from
        // 0 to 2 to 4, the size, so the final newline adds no blank line. Text without a final
        // newline ends at the size, and start then passes it, which also stops the loop.
        while (start < details.size()) {
            std::size_t end = details.find('\n', start);
            if (end == std::string::npos)
                end = details.size();
            out += "    " + details.substr(start, end - start) + "\n";
            start = end + 1;
        }
    }
    NameList(out, "soundtracks", db.Soundtracks());
    NameList(out, "speaker movies", db.SpeakerMovies());
    if (options.tree) {
        out += "object tree:\n";
        for (const auto& root : options.tree->Roots())
            TreeNode(out, *root, 0);
    }
    return out;
}

} // namespace moxel
