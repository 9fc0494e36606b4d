/*
 * Checks a content path in two stages, first by its text alone and then, when a root is given, by
 * where it leads on disk once links are resolved. ContentFile turns a reported problem into an
 * exception.
 */
#include "host/content/ContentPath.h"

#include "host/content/FieldCodec.h"

namespace host {
namespace {

bool Climbs(const std::filesystem::path& relative) {
    // Enough for normalised paths, where a surviving ".." stands at the front: "a/../../b" becomes
    // "../b" and climbs, while "a/../b" becomes "b".
    return !relative.empty() && *relative.begin() == "..";
}

}  // namespace

std::string ContentPathProblem(const std::filesystem::path& root, const std::string& path) {
    std::filesystem::path given(path);
    std::string quoted = "the path '" + path + "'";
    if (path.empty()) return "an empty path names no content file";
    if (given.is_absolute() || given.has_root_name() || given.has_root_directory())
        return quoted + " is absolute; content paths are relative to the content folder";
    if (Climbs(given.lexically_normal())) return quoted + " leads outside the content folder";
    if (root.empty()) return "";
    std::error_code error;
    std::filesystem::path base = std::filesystem::weakly_canonical(root, error);
    if (error) return "";
    std::filesystem::path file = std::filesystem::weakly_canonical(root / given, error);
    if (error) return "";
    // A link in /content leading to /other gives "../other" here; an empty result means no
    // relative path exists between the two.
    if (Climbs(file.lexically_relative(base)) || file.lexically_relative(base).empty())
        return quoted + " leads outside the content folder through a link";
    return "";
}

std::filesystem::path ContentFile(const std::filesystem::path& root, const std::string& path,
                                  const std::string& name) {
    std::string problem = ContentPathProblem(root, path);
    if (!problem.empty()) throw SceneLoadError(name + ": " + problem);
    return root / path;
}

}  // namespace host
