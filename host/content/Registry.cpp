/*
 * Holds the one table of component types, found by name when content is read and by runtime type
 * when a live behaviour is copied or has fields applied. Insert fills the name and type tables,
 * and the address table grows as lookups succeed. Apply feeds JSON values to the field readers
 * outside any scene file, so it supplies its own LoadContext.
 */
#include "host/content/Registry.h"

#include <map>
#include <stdexcept>
#include <unordered_map>

namespace host {
namespace {

struct Tables {
    // Owns the entries. The other tables point into it, which is sound because std::map never
    // moves its elements on insertion.
    std::map<std::string, TypeInfo> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byType;
    // Lookups by the address of a type's type_info, which skip hashing its name; filled as
    // types are looked up, since one type may have more than one type_info object.
    std::unordered_map<const std::type_info*, const TypeInfo*> byTypeAddress;
};

Tables& Get() {
    // Built on first use, so Insert also works while other files' static objects are still being
    // initialised.
    static Tables tables;
    return tables;
}

}  // namespace

void Registry::Insert(TypeInfo info) {
    Tables& tables = Get();
    if (tables.byName.count(info.name))
        throw std::logic_error("component registered twice: " + info.name);
    // A separate copy, so the key does not depend on `info`, which is moved from in the same call.
    std::string name = info.name;
    auto [it, inserted] = tables.byName.emplace(name, std::move(info));
    tables.byType[it->second.type] = &it->second;
}

const TypeInfo* Registry::Find(const std::string& name) {
    auto& byName = Get().byName;
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : &it->second;
}

const TypeInfo* Registry::Find(const std::type_info& type) {
    Tables& tables = Get();
    if (auto it = tables.byTypeAddress.find(&type); it != tables.byTypeAddress.end())
        return it->second;
    auto it = tables.byType.find(std::type_index(type));
    // Misses are not cached, so a type registered later is still found.
    if (it == tables.byType.end()) return nullptr;
    tables.byTypeAddress.emplace(&type, it->second);
    return it->second;
}

void Registry::Apply(Behaviour& behaviour, const nlohmann::json& fields) {
    const TypeInfo* info = Find(typeid(behaviour));
    LoadContext context;
    context.file = "fields";
    context.node = behaviour.GetNode().name;
    if (!info) context.Fail("the behaviour's type is not registered");
    // No node can be found, so a {"ref": id} value fails, while null still clears a reference.
    context.findNode = [](const std::string&) -> Node* { return nullptr; };
    context.loadTemplate = [&context](const std::string&) -> Node* {
        context.Fail("templates cannot be used here");
    };
    // Runs at once, since there are no later nodes to wait for.
    context.defer = [&context](std::function<void(LoadContext&)> fixup) { fixup(context); };
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        context.field = info->name + "." + it.key();
        const FieldOf<Behaviour>* field = info->fields.Find(it.key());
        if (!field) context.Fail("unknown field");
        // Fields are applied one by one; if one throws, those before it keep their new values.
        field->read(behaviour, it.value(), context);
    }
}

std::vector<std::string> Registry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, info] : Get().byName) names.push_back(name);
    return names;
}

}  // namespace host
