// The keyed list against the plain vector it stands in for: every sequence of appends,
// removals and reads leaves the same entries in the same order, and finds the same positions.

#include "datafiles/KeyedList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

namespace moxel {
namespace {

// An entry: its key and a serial number that tells entries of one key apart.
struct Item {
    int key;
    int serial;
    bool operator==(const Item&) const = default;
};

struct KeyOfItem {
    int operator()(const Item& item) const { return item.key; }
};

using List = KeyedList<Item, int, KeyOfItem>;

// What the list replaces: a vector searched and erased in place.
struct Model {
    std::vector<Item> items;
    bool RemoveFirst(int key) {
        const auto at =
            std::find_if(items.begin(), items.end(), [key](const Item& i) { return i.key == key; });
        if (at == items.end())
            return false;
        items.erase(at);
        return true;
    }
    std::size_t RemoveAll(int key) {
        const auto end = std::remove_if(items.begin(), items.end(),
                                        [key](const Item& i) { return i.key == key; });
        const auto removed = static_cast<std::size_t>(items.end() - end);
        items.erase(end, items.end());
        return removed;
    }
    std::ptrdiff_t IndexOf(int key) const {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].key == key)
                return static_cast<std::ptrdiff_t>(i);
        return -1;
    }
};

struct Scenario {
    const char* label;
    int keys;       // keys are drawn from 0..keys-1 (few keys: many shared)
    int appends;    // appended first, in key order or drawn
    bool drawnKeys; // false: key i for the i-th append
    // Then this many operations: removals (first or all of a key) and reads, drawn.
    int operations;
    int readEvery; // a full comparison after every n-th operation
    enum class Removal { Drawn, FrontToBack, BackToFront } removal;
};

const Scenario kScenarios[] = {
    // A mission closed: every entry leaves, in the order its owners go.
    {"unique keys leaving front to back", 5000, 5000, false, 5000, 500,
     Scenario::Removal::FrontToBack},
    {"unique keys leaving back to front", 5000, 5000, false, 5000, 500,
     Scenario::Removal::BackToFront},
    // Editing: keys come and go in any order, with reads in between.
    {"unique keys in any order", 3000, 3000, false, 4000, 7, Scenario::Removal::Drawn},
    // Keys listed more than once, and removals of keys that are not there.
    {"shared keys", 40, 2000, true, 3000, 5, Scenario::Removal::Drawn},
    {"one key", 1, 300, true, 400, 3, Scenario::Removal::Drawn},
};

class KeyedListMatchesAVector : public ::testing::TestWithParam<Scenario> {};

TEST_P(KeyedListMatchesAVector, InEverySequence) {
    const Scenario& s = GetParam();
    std::uint32_t state = 12345;
    auto draw = [&](int below) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(below));
    };
    List list;
    Model model;
    int serial = 0;
    auto compare = [&](int step) {
        ASSERT_EQ(list.size(), model.items.size()) << s.label << " step " << step;
        ASSERT_EQ(list.Items(), model.items) << s.label << " step " << step;
        for (int k = 0; k < std::min(s.keys, 50); ++k)
            ASSERT_EQ(list.IndexOf(k), model.IndexOf(k)) << s.label << " key " << k;
    };
    for (int i = 0; i < s.appends; ++i) {
        const Item item{s.drawnKeys ? draw(s.keys) : i % s.keys, serial++};
        list.PushBack(item);
        model.items.push_back(item);
    }
    compare(-1);
    for (int step = 0; step < s.operations; ++step) {
        switch (s.removal) {
        case Scenario::Removal::FrontToBack:
            ASSERT_TRUE(list.RemoveFirst(step));
            model.RemoveFirst(step);
            break;
        case Scenario::Removal::BackToFront:
            ASSERT_TRUE(list.RemoveFirst(s.appends - 1 - step));
            model.RemoveFirst(s.appends - 1 - step);
            break;
        case Scenario::Removal::Drawn: {
            const int key = draw(s.keys + 2); // now and then a key never used
            switch (draw(4)) {
            case 0:
                ASSERT_EQ(list.RemoveAll(key), model.RemoveAll(key)) << s.label;
                break;
            case 1: {
                const Item item{key, serial++};
                list.PushBack(item);
                model.items.push_back(item);
                break;
            }
            default:
                ASSERT_EQ(list.RemoveFirst(key), model.RemoveFirst(key)) << s.label;
            }
        }
        }
        if (step % s.readEvery == 0)
            compare(step);
    }
    compare(s.operations);
    // Iteration is the same as the entries.
    std::vector<Item> iterated(list.begin(), list.end());
    EXPECT_EQ(iterated, model.items);
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.IndexOf(0), -1);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, KeyedListMatchesAVector, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) {
                             std::string name = info.param.label;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace
} // namespace moxel
