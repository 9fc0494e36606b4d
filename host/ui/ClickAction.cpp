/*
 * Keeps a table from component and method names to callable functions, and runs scene-file click
 * actions through it. HOST_UI_ACTION fills the table during static initialisation, Read reports a
 * pair that is not registered, and Invoke looks the pair up at each click and applies it to the
 * first live component of that type on the target.
 */
#include "host/ui/ClickAction.h"

#include <map>
#include <utility>

#include "host/core/Log.h"

namespace host {
namespace {

std::map<std::pair<std::string, std::string>, UiActions::Call>& Table() {
    // Built on first use, because registrations run from static initialisers in several source
    // files, whose relative order is not fixed.
    static std::map<std::pair<std::string, std::string>, UiActions::Call> table;
    return table;
}

}  // namespace

// A repeated pair replaces the earlier call. The constant result lets HOST_UI_ACTION run this as a
// variable's initialiser.
bool UiActions::Add(const std::string& component, const std::string& method, Call call) {
    Table()[{component, method}] = std::move(call);
    return true;
}

const UiActions::Call* UiActions::Find(const std::string& component, const std::string& method) {
    auto it = Table().find({component, method});
    return it == Table().end() ? nullptr : &it->second;
}

void ClickAction::Invoke() const {
    Node* node = target.Get();
    const UiActions::Call* call = UiActions::Find(component, method);
    if (!node || !call) {
        Log::Error("Click action " + component + "." + method + " has no target");
        return;
    }
    for (const auto& behaviour : node->Components()) {
        // The call made by HOST_UI_ACTION casts without checking, so the type name has to match
        // before it runs.
        if (behaviour->IsAlive() && behaviour->TypeName() == component) {
            (*call)(*behaviour);
            return;
        }
    }
    Log::Error("Click action " + component + "." + method + ": node '" + node->name + "' has no " +
                   component,
               node);
}

void FieldCodec<ClickAction>::Read(const nlohmann::json& v, ClickAction& out, LoadContext& c) {
    if (!v.is_object() || !v.contains("target") || !v.contains("component") ||
        !v.contains("method"))
        c.Fail("a click action needs \"target\", \"component\" and \"method\"");
    FieldCodec<std::string>::Read(v["component"], out.component, c);
    FieldCodec<std::string>::Read(v["method"], out.method, c);
    if (!UiActions::Find(out.component, out.method))
        c.Fail("unknown click action " + out.component + "." + out.method);
    FieldCodec<Ref<Node>>::Read(v["target"], out.target, c);
}

nlohmann::json FieldCodec<ClickAction>::Write(const ClickAction& in) {
    return {{"target", FieldCodec<Ref<Node>>::Write(in.target)},
            {"component", in.component},
            {"method", in.method}};
}

void FieldCodec<ClickAction>::Copy(ClickAction& dst, const ClickAction& src, const CloneMap& map) {
    FieldCodec<Ref<Node>>::Copy(dst.target, src.target, map);
    dst.component = src.component;
    dst.method = src.method;
}

}  // namespace host
