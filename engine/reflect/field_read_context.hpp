#pragma once
// Where described fields are read from and what they may refer to: the file for messages,
// the objects found by path and the loader of referenced assets. Light, for the headers of
// records, templates, scenes and asset kinds; the JSON reading itself is json_fields.hpp.
#include <string>
#include <string_view>

#include "engine/reflect/content_problems.hpp"

namespace engine {

class AssetSlot;
class Object;
class ReferenceSlot;

// The objects of the template or scene whose fields are read, found by path.
class ObjectPaths {
  public:
    virtual ~ObjectPaths() = default;
    // Null when no object is at the path.
    virtual Object* Find(std::string_view path) const = 0;
    // What a reference field takes from an object that Find gave: the object itself or one
    // of its parts that the slot accepts; null when none is.
    virtual Object* Pick(Object& found, const ReferenceSlot& slot) const = 0;
};

// Loads the asset behind an asset reference while fields are read.
class AssetResolver {
  public:
    virtual ~AssetResolver() = default;
    // Assigns the loaded asset to the slot; an empty text on success, else what went wrong.
    virtual std::string Resolve(AssetSlot& slot) = 0;
};

struct FieldReadContext {
    ContentProblems* problems = nullptr;
    std::string file;   // where the fields come from, for messages
    std::string where;  // what holds the fields ("Body/Gun:Shooter"), the start of each field path
    const ObjectPaths* paths = nullptr;  // without it references can't be authored
    AssetResolver* assets = nullptr;     // without it asset references keep their address unresolved

    // Adds a problem with the given field of the file, when problems are gathered.
    void Report(const std::string& field, const std::string& message) const {
        if (problems) problems->Add(file, field, message);
    }
};

}  // namespace engine
