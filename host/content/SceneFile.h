#pragma once
// Scene and template files (JSON).  A scene file is {"nodes": [node, ...]}; a template file is
// one node.  A node:
//   {"name": "Runner", "id": "runner", "tag": "Player", "active": true,
//    "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "components": [{"type": "Movement", "enabled": true, "_speedMove": 5,
//                    "_camera": {"ref": "cam"}, "_prefab": {"template": "templates/brick.json"}}],
//    "children": [node, ...]}
// or an instance of a template with overrides: {"template": "templates/brick.json", "name": ...,
//   "position": ..., "components": [{"type": "Brick", "_speed": 2}], "children": [...]}.
// Ids are local to one file.  Loading builds the nodes apart from any world; a failure throws
// SceneLoadError naming the file, node and field, and leaves nothing behind.  Paths of
// templates and pictures are content paths (host/content/ContentPath.h).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/content/FieldCodec.h"
#include "host/scene/Node.h"

namespace host {

class SceneFile {
public:
    /// Scene, template and build-list files larger than this are refused unread.
    static constexpr std::size_t MaxFileBytes = 16u << 20;
    /// Nodes may nest this many deep in one file (a root and its children: 2).
    static constexpr int MaxDepth = 256;

    using TemplateLoader = std::function<Node*(const std::string& path)>;

    /// Reads and builds a scene file at `root`/`path`.
    static std::vector<std::unique_ptr<Node>> LoadScene(const std::filesystem::path& root,
                                                        const std::string& path,
                                                        const TemplateLoader& templates);
    /// Reads and builds the one root node of a template file.
    static std::unique_ptr<Node> LoadTemplate(const std::filesystem::path& root,
                                              const std::string& path,
                                              const TemplateLoader& templates);
    /// Builds a scene from JSON text; `name` stands for the file in error messages.
    static std::vector<std::unique_ptr<Node>> ParseScene(const std::string& text,
                                                         const std::string& name,
                                                         const TemplateLoader& templates);
    /// Reads a whole regular file of at most MaxFileBytes; throws SceneLoadError naming it and
    /// saying why when it cannot (missing, a FIFO or other special file, too large).
    static std::string ReadText(const std::filesystem::path& file, const std::string& name);
};

}  // namespace host
