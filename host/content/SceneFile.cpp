/*
 * Builds node trees from JSON in two passes. The first walks the JSON recursively, making or
 * cloning each node and applying its values, while references that need other nodes are queued as
 * fixups. Finish, the second pass, runs the fixups and then calls OnEdit on the described
 * components. One Builder holds the ids, fixups and error position of one file, so its roots must
 * all be built before Finish and still be alive during it.
 */
#include "host/content/SceneFile.h"

#include <map>

#include "host/content/Clone.h"
#include "host/content/ContentPath.h"
#include "host/content/Registry.h"
#include "host/core/Log.h"
#include "host/core/RegularFile.h"
#include "host/scene/Behaviour.h"

namespace host {
namespace {

using nlohmann::json;

// Builds the nodes of one file and resolves its references.
class Builder {
public:
    // The callbacks capture this and a reference to the caller's loader, so a Builder must not be
    // moved or outlive that loader.
    Builder(std::string file, const SceneFile::TemplateLoader& templates) {
        _context.file = std::move(file);
        _context.findNode = [this](const std::string& id) -> Node* {
            auto it = _ids.find(id);
            return it == _ids.end() ? nullptr : it->second;
        };
        _context.loadTemplate = [&templates, this](const std::string& path) -> Node* {
            if (!templates) _context.Fail("templates cannot be used here");
            return templates(path);
        };
        // Saves the node and field names with the fixup, because the context has moved on to other
        // nodes by the time it runs.
        _context.defer = [this](std::function<void(LoadContext&)> fixup) {
            _fixups.push_back({_context.node, _context.field, std::move(fixup)});
        };
    }

    std::unique_ptr<Node> Build(const json& desc) {
        _context.node.clear();
        _context.field.clear();
        if (!desc.is_object()) _context.Fail("a node must be a JSON object");
        std::unique_ptr<Node> node = MakeNode(desc);
        Describe(*node, desc);
        return node;
    }

    /// Resolves the references of the file, then lets every component see its edit.
    void Finish() {
        // Waiting until all nodes exist lets a reference name an id that appears later in the
        // file. Edits follow, so OnEdit runs with the deferred references filled in.
        for (auto& fixup : _fixups) {
            _context.node = fixup.node;
            _context.field = fixup.field;
            fixup.run(_context);
        }
        CallEdits();
    }

    LoadContext& Context() { return _context; }

private:
    struct Fixup {
        std::string node;
        std::string field;
        std::function<void(LoadContext&)> run;
    };

    std::unique_ptr<Node> MakeNode(const json& desc) {
        std::string name = desc.contains("name") && desc["name"].is_string()
                               ? desc["name"].get<std::string>()
                               : "Node";
        _context.node = name;
        if (!desc.contains("template")) return std::make_unique<Node>(name);
        _context.field = "template";
        if (!desc["template"].is_string()) _context.Fail("expected a template path");
        const std::string& path = desc["template"].get_ref<const std::string&>();
        if (std::string problem = ContentPathProblem({}, path); !problem.empty())
            _context.Fail(problem);
        Node* original = _context.loadTemplate(path);
        _context.field.clear();
        // Overrides go onto a copy, because later instances of the same path start from the loaded
        // original.
        std::unique_ptr<Node> copy = CloneTree(*original);
        return copy;
    }

    // Applies keys in the sorted order in which nlohmann::json keeps an object, not in file order:
    // "children" comes before "components", and that before "name". An absent key changes nothing,
    // which is how a template instance keeps the values it does not override.
    void Describe(Node& node, const json& desc) {
        for (auto it = desc.begin(); it != desc.end(); ++it) {
            const std::string& key = it.key();
            const json& value = it.value();
            _context.field = key;
            if (key == "template") continue;
            if (key == "name") {
                FieldCodec<std::string>::Read(value, node.name, _context);
            } else if (key == "id") {
                std::string id;
                FieldCodec<std::string>::Read(value, id, _context);
                if (_ids.count(id)) _context.Fail("the id '" + id + "' is used twice");
                // The pointer stays valid when the node is given to its parent: the unique_ptr
                // moves, the node does not.
                _ids[id] = &node;
            } else if (key == "tag") {
                FieldCodec<std::string>::Read(value, node.tag, _context);
            } else if (key == "active") {
                bool active = true;
                FieldCodec<bool>::Read(value, active, _context);
                node.SetActive(active);
            } else if (key == "position") {
                node.SetLocalPosition(ReadVec3(value));
            } else if (key == "rotation") {
                node.SetLocalEulerAngles(ReadVec3(value));
            } else if (key == "scale") {
                node.SetLocalScale(ReadVec3(value));
            } else if (key == "components") {
                if (!value.is_array()) _context.Fail("expected an array of components");
                for (const json& component : value) AddComponent(node, component);
            } else if (key == "children") {
                if (!value.is_array()) _context.Fail("expected an array of nodes");
                // Building recurses once per level: a deeper file would overflow the stack.
                if (_depth >= SceneFile::MaxDepth && !value.empty())
                    _context.Fail("nodes nested more than " + std::to_string(SceneFile::MaxDepth) +
                                  " deep");
                // Goes from 1 to 2 while a root's children are built. A node at depth 256 may have
                // an empty "children" array, but a single child there fails.
                ++_depth;
                for (const json& child : value) {
                    std::unique_ptr<Node> built = Build(child);
                    node.AddChild(std::move(built));
                }
                --_depth;
            } else {
                _context.Fail("unknown key");
            }
            // Building children leaves a descendant's name in the context, and "name" may have
            // just changed this one, so errors in later keys need it set again.
            _context.node = node.name;
        }
        _context.field.clear();
    }

    Vec3 ReadVec3(const json& value) {
        Vec3 v(0.0f);
        FieldCodec<Vec3>::Read(value, v, _context);
        return v;
    }

    void AddComponent(Node& node, const json& desc) {
        _context.field = "components";
        if (!desc.is_object() || !desc.contains("type") || !desc["type"].is_string())
            _context.Fail("a component needs a \"type\" name");
        std::string typeName = desc["type"].get<std::string>();
        const TypeInfo* info = Registry::Find(typeName);
        if (!info) _context.Fail("unknown component type '" + typeName + "'");
        Behaviour* behaviour = nullptr;
        // Compares the exact dynamic type, so a derived component does not match. In a template
        // instance the entry thus changes the copied component instead of adding a second one, and
        // two entries of one type in a node change the same component.
        for (const auto& existing : node.Components())
            if (std::type_index(typeid(*existing)) == info->type) behaviour = existing.get();
        if (!behaviour) behaviour = node.AddComponent(info->create());
        for (auto it = desc.begin(); it != desc.end(); ++it) {
            if (it.key() == "type") continue;
            _context.field = typeName + "." + it.key();
            if (it.key() == "enabled") {
                bool enabled = true;
                FieldCodec<bool>::Read(it.value(), enabled, _context);
                behaviour->SetEnabled(enabled);
                continue;
            }
            const FieldOf<Behaviour>* field = info->fields.Find(it.key());
            if (!field) _context.Fail("unknown field");
            field->read(*behaviour, it.value(), _context);
        }
        // A component described by two entries is listed twice and gets OnEdit twice; a template's
        // component that no entry mentions is not listed.
        _edited.push_back(behaviour);
    }

    // Values applied from a file count as an edit of each component.
    void CallEdits() {
        // An exception from one OnEdit is logged with its node and the others still run, so it
        // does not fail the load.
        for (Behaviour* behaviour : _edited) {
            try {
                behaviour->OnEdit();
            } catch (const std::exception& error) {
                Log::Error(error.what(), &behaviour->GetNode());
            }
        }
        _edited.clear();
    }

    LoadContext _context;
    std::map<std::string, Node*> _ids;
    std::vector<Fixup> _fixups;
    // Filled in build order, which puts a child's components before its parent's.
    std::vector<Behaviour*> _edited;
    int _depth = 1;  ///< of the node being described; a root is at depth 1
};

// Converts the library's exceptions to SceneLoadError, the type SceneManager::Run catches when a
// load fails.
json Parse(const std::string& text, const std::string& name) {
    try {
        return json::parse(text);
    } catch (const json::exception& error) {  // bad syntax, or a number beyond a double
        throw SceneLoadError(name + ": not valid JSON: " + error.what());
    }
}

}  // namespace

std::string SceneFile::ReadText(const std::filesystem::path& file, const std::string& name) {
    FileRead read = ReadRegularFile(file, MaxFileBytes);
    if (read.status != FileRead::Status::Read)
        throw SceneLoadError(name + ": cannot read the file " + file.string() + ": " + read.why);
    // A member of a local is not moved implicitly; without std::move the whole text would be
    // copied.
    return std::move(read.text);
}

std::vector<std::unique_ptr<Node>> SceneFile::ParseScene(const std::string& text,
                                                         const std::string& name,
                                                         const TemplateLoader& templates) {
    json doc = Parse(text, name);
    if (!doc.is_object() || !doc.contains("nodes") || !doc["nodes"].is_array())
        throw SceneLoadError(name + ": a scene file must be an object with a \"nodes\" array");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "nodes") throw SceneLoadError(name + ": unknown key '" + it.key() + "'");
    Builder builder(name, templates);
    std::vector<std::unique_ptr<Node>> roots;
    // Sharing one Builder makes ids unique across the scene file and lets one root refer to
    // another. If a later root fails, the vector frees those already built.
    for (const json& desc : doc["nodes"]) roots.push_back(builder.Build(desc));
    builder.Finish();
    return roots;
}

std::vector<std::unique_ptr<Node>> SceneFile::LoadScene(const std::filesystem::path& root,
                                                        const std::string& path,
                                                        const TemplateLoader& templates) {
    return ParseScene(ReadText(ContentFile(root, path, path), path), path, templates);
}

// The document itself is the node, and Build rejects anything but an object. A separate Builder
// keeps the template's ids apart from those of the file using it.
std::unique_ptr<Node> SceneFile::LoadTemplate(const std::filesystem::path& root,
                                              const std::string& path,
                                              const TemplateLoader& templates) {
    json doc = Parse(ReadText(ContentFile(root, path, path), path), path);
    Builder builder(path, templates);
    std::unique_ptr<Node> node = builder.Build(doc);
    builder.Finish();
    return node;
}

}  // namespace host
