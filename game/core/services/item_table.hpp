#pragma once
// Records by item key, enumerated in the order they were added.
#include <string>
#include <string_view>
#include <vector>

namespace game {

template <class T>
class ItemTable {
  public:
    struct Entry {
        std::string key;
        T* item;
    };

    // False, keeping the entry already there, when the key is taken.
    bool Add(const std::string& key, T* item) {
        if (Find(key)) return false;
        entries_.push_back({key, item});
        return true;
    }
    // Null when no entry has the key.
    T* Find(std::string_view key) const {
        for (const Entry& entry : entries_) {
            if (entry.key == key) return entry.item;
        }
        return nullptr;
    }
    // The position of the key, or -1.
    int IndexOf(std::string_view key) const {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].key == key) return static_cast<int>(i);
        }
        return -1;
    }
    bool Contains(std::string_view key) const { return IndexOf(key) >= 0; }
    // The item after (or before) the key's, wrapping at the ends; the first (or last) when
    // no entry has the key; null when empty.
    T* Next(std::string_view key, bool forward) const {
        if (entries_.empty()) return nullptr;
        const int count = static_cast<int>(entries_.size());
        const int at = IndexOf(key);
        int next;
        if (at < 0) {
            next = forward ? 0 : count - 1;
        } else {
            next = ((forward ? at + 1 : at - 1) + count) % count;
        }
        return entries_[static_cast<std::size_t>(next)].item;
    }

    const Entry& operator[](std::size_t index) const { return entries_[index]; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

  private:
    std::vector<Entry> entries_;
};

}  // namespace game
