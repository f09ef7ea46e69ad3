#pragma once
// Records: authored data assets (weapons, pawns, levels...). A record file is
//   {"type": "WeaponData", "fields": {...}}
// where the type is a registered record class and the fields are what its Describe
// declares. A record's name is its address.
//
//   // weapon_data.cpp
//   namespace { [[maybe_unused]] const bool WEAPON_DATA_REGISTERED =
//   engine::RecordTypes::Register<WeaponData>("WeaponData"); }
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include <nlohmann/json_fwd.hpp>
#include "engine/content/type_registry.hpp"
#include "engine/core/object.hpp"
#include "engine/reflect/field_read_context.hpp"

namespace engine {

class ContentProblems;
class Fields;

class Record : public Object {
  public:
    Record() = default;
    Record(const Record&) = default;

    const std::string& name() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // The authored fields; a derived record describes its base's fields first.
    virtual void Describe(Fields& /*fields*/) {}
    // What only the loaded record as a whole can show (its name against its fields); the
    // content check adds these problems under the record's file.
    virtual void Check(ContentProblems& /*problems*/, const std::string& /*file*/) const {}

  private:
    std::string name_;
};

struct RecordType {
    std::string name;
    std::type_index type;
    std::unique_ptr<Record> (*create)();
};

class RecordTypes {
  public:
    template <class T>
    static bool Register(std::string name) {
        static_assert(std::is_base_of_v<Record, T>, "record types derive from engine::Record");
        return TypeRegistry<RecordType>::Add(
            {std::move(name), std::type_index(typeid(T)),
             []() -> std::unique_ptr<Record> { return std::make_unique<T>(); }},
            "record");
    }
    static const RecordType* Find(std::string_view name) { return TypeRegistry<RecordType>::Find(name); }
    static const RecordType* Find(std::type_index type) { return TypeRegistry<RecordType>::Find(type); }
};

// A record from its JSON document; null when the document names no registered type or
// isn't a record (the problems say why). Field problems leave defaults and are reported.
std::unique_ptr<Record> ReadRecord(const nlohmann::json& document, const FieldReadContext& context);
// The JSON document of a record; it reads back into an equal record.
nlohmann::json WriteRecord(Record& record);

}  // namespace engine
