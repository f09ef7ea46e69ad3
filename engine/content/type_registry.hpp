#pragma once
// Types registered by name, so that authored content can create them. The storage is a
// function-local static, so registering from a static initialiser in any file is safe
// whatever order the files are initialised in. Entries never move once added. A type's
// first registered name is its display name in messages (TypeDisplayName).
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/log.hpp"
#include "engine/reflect/type_names.hpp"

namespace engine {

// Entry has at least `std::string name` and `std::type_index type`.
template <class Entry>
class TypeRegistry {
  public:
    // False, keeping the first and logging an error, when the name is taken by another type;
    // `what` names the registry's types in that error ("component").
    static bool Add(Entry entry, std::string_view what) {
        State& s = Get();
        if (auto it = s.byName.find(entry.name); it != s.byName.end()) {
            if (it->second->type == entry.type) return true;
            Log::Error("The " + std::string(what) + " type name '" + entry.name +
                       "' is taken by another type");
            return false;
        }
        s.entries.push_back(std::move(entry));
        const Entry& stored = s.entries.back();
        s.byName.emplace(stored.name, &stored);
        if (s.byType.emplace(stored.type, &stored).second) NameType(stored.type, stored.name);
        return true;
    }
    static const Entry* Find(std::string_view name) {
        const State& s = Get();
        auto it = s.byName.find(name);
        return it == s.byName.end() ? nullptr : it->second;
    }
    static const Entry* Find(std::type_index type) {
        const State& s = Get();
        auto it = s.byType.find(type);
        return it == s.byType.end() ? nullptr : it->second;
    }

  private:
    struct State {
        std::deque<Entry> entries;
        std::map<std::string, const Entry*, std::less<>> byName;
        std::map<std::type_index, const Entry*> byType;
    };
    static State& Get() {
        static State state;
        return state;
    }
};

}  // namespace engine
