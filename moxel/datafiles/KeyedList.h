#pragma once
// An ordered list whose entries can be taken out by key in constant time; the container under
// the slope map's footprints and the script container's registries, whose entries leave one
// by one as their objects are destroyed (a whole mission when it is closed). Several entries
// may share a key. A removal leaves a gap that the next reading of the list closes, so that
// emptying a list entry by entry costs time in proportion to its length, not to its square.

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace moxel {

// KeyOf is a function object giving the Key of a T.
template <class T, class Key, class KeyOf> class KeyedList {
public:
    // Appends at the end; may throw std::bad_alloc, leaving the list as it was.
    void PushBack(T value) {
        const Key key = KeyOf()(value);
        items.push_back(std::move(value));
        try {
            present.push_back(true);
            ++byKey.try_emplace(key, Slot{items.size() - 1, 0}).first->second.count;
        } catch (...) {
            items.pop_back();
            present.resize(items.size());
            throw;
        }
    }

    // Removes the first entry of the key; false when there is none.
    bool RemoveFirst(const Key& key) {
        const auto at = byKey.find(key);
        if (at == byKey.end())
            return false;
        Slot& slot = at->second;
        Leave(slot.first);
        if (--slot.count == 0) {
            byKey.erase(at);
        } else {
            // A key listed more than once: its next entry becomes the first.
            std::size_t next = slot.first + 1;
            while (!present[next] || !(KeyOf()(items[next]) == key))
                ++next;
            slot.first = next;
        }
        CompactWhenHalfGaps();
        return true;
    }

    // Removes every entry of the key; the number removed.
    std::size_t RemoveAll(const Key& key) {
        const auto at = byKey.find(key);
        if (at == byKey.end())
            return 0;
        const std::size_t count = at->second.count;
        std::size_t left = count;
        for (std::size_t i = at->second.first; left > 0; ++i) {
            if (present[i] && KeyOf()(items[i]) == key) {
                Leave(i);
                --left;
            }
        }
        byKey.erase(at);
        CompactWhenHalfGaps();
        return count;
    }

    // The entries in order.
    const std::vector<T>& Items() const {
        Compact();
        return items;
    }
    typename std::vector<T>::const_iterator begin() const { return Items().begin(); }
    typename std::vector<T>::const_iterator end() const { return Items().end(); }
    std::size_t size() const { return items.size() - gaps; }
    bool empty() const { return size() == 0; }

    // The position of the key's first entry; -1 when there is none.
    std::ptrdiff_t IndexOf(const Key& key) const {
        Compact();
        const auto at = byKey.find(key);
        return at == byKey.end() ? -1 : static_cast<std::ptrdiff_t>(at->second.first);
    }

    void clear() {
        items.clear();
        present.clear();
        byKey.clear();
        gaps = 0;
    }

private:
    struct Slot {
        std::size_t first; // position in `items`
        std::size_t count;
    };

    void Leave(std::size_t position) {
        present[position] = false;
        ++gaps;
    }

    // Keeps the gaps from outweighing the entries; constant time per removal on average.
    void CompactWhenHalfGaps() {
        if (gaps > 32 && gaps > items.size() / 2)
            Compact();
    }

    void Compact() const {
        if (gaps == 0)
            return;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (!present[i])
                continue;
            Slot& slot = byKey.find(KeyOf()(items[i]))->second;
            if (slot.first == i)
                slot.first = kept;
            if (kept != i)
                items[kept] = std::move(items[i]);
            ++kept;
        }
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(kept), items.end());
        present.assign(kept, true);
        gaps = 0;
    }

    // Reading compacts, so these change in the const operations too.
    mutable std::vector<T> items;
    mutable std::vector<bool> present;
    mutable std::unordered_map<Key, Slot> byKey;
    mutable std::size_t gaps = 0;
};

} // namespace moxel
