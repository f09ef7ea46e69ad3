#include "engine/content/record.hpp"
#include "engine/reflect/json_fields.hpp"

namespace engine {

std::unique_ptr<Record> ReadRecord(const nlohmann::json& document, const FieldReadContext& context) {
    if (!document.is_object()) {
        context.Report("", "a record file holds an object with a type and fields");
        return nullptr;
    }
    auto type = document.find("type");
    if (type == document.end() || !type->is_string()) {
        context.Report("type", "a record names its type");
        return nullptr;
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    const RecordType* recordType = RecordTypes::Find(typeName);
    if (!recordType) {
        context.Report("type", "unknown record type '" + typeName + "'");
        return nullptr;
    }
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (it.key() != "type" && it.key() != "fields") context.Report(it.key(), "unknown key");
    }
    std::unique_ptr<Record> record = recordType->create();
    if (auto fields = document.find("fields"); fields != document.end()) {
        FieldReadContext inner = context;
        inner.where = "fields";
        ReadFields(*fields, *record, inner);
    }
    return record;
}

nlohmann::json WriteRecord(Record& record) {
    const RecordType* type = RecordTypes::Find(std::type_index(typeid(record)));
    nlohmann::json document;
    document["type"] = type ? type->name : TypeDisplayName(typeid(record));
    document["fields"] = WriteFields(record);
    return document;
}

}  // namespace engine
