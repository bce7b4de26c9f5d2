#pragma once
// A plain-text account of what a database holds, as moxel-tool data-summary prints it: counts
// and names of every list, each entity type with its values, each weapon with its users, and
// the object tree.

#include <string>

namespace moxel {

class Database;
class ObjectTree;

// Lines describing one texture family below its name (each ending in '\n'), or empty.
using TextureFamilyDetails = std::string (*)(const std::string& familyName);

struct DatabaseSummaryOptions {
    const ObjectTree* tree = nullptr;      // printed when given
    const std::string* skyModel = nullptr; // the environment's sky model after the load
    TextureFamilyDetails familyDetails = nullptr;
};

std::string DescribeDatabase(const Database& database, const DatabaseSummaryOptions& options);

} // namespace moxel
