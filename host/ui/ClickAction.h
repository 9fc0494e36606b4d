#pragma once
// Click actions set in scene files: a method of a component on a node of the same file.
//   "clickActions": [{"target": {"ref": "settings"}, "component": "SettingsUI", "method":
//   "OnSoundClick"}]
// A component type makes a method available with HOST_UI_ACTION in its .cpp:
//   HOST_UI_ACTION(SettingsUI, "SettingsUI", OnSoundClick)
#include <functional>
#include <string>

#include "host/content/FieldCodec.h"
#include "host/scene/Behaviour.h"

namespace host {

struct ClickAction {
    Ref<Node> target;
    std::string component;  ///< registered type name
    std::string method;

    /// Calls the method on the target's component; logs an error when either is gone.
    void Invoke() const;
};

class UiActions {
public:
    using Call = std::function<void(Behaviour&)>;
    static bool Add(const std::string& component, const std::string& method, Call call);
    /// The registered call, or nullptr.
    static const Call* Find(const std::string& component, const std::string& method);
};

template <>
struct FieldCodec<ClickAction> {
    static void Read(const nlohmann::json& v, ClickAction& out, LoadContext& c);
    static nlohmann::json Write(const ClickAction& in);
    static void Copy(ClickAction& dst, const ClickAction& src, const CloneMap& map);
};

}  // namespace host

/// Registers Type::Method (no arguments) as a click action named "Method" of component `Name`.
#define HOST_UI_ACTION(Type, Name, Method)                                                    \
    namespace {                                                                               \
    [[maybe_unused]] const bool HOST_UI_CONCAT(hostUiAction_, __COUNTER__) =                  \
        ::host::UiActions::Add(Name, #Method,                                                 \
                               [](::host::Behaviour& b) { static_cast<Type&>(b).Method(); }); \
    }
#define HOST_UI_CONCAT_INNER(a, b) a##b
#define HOST_UI_CONCAT(a, b) HOST_UI_CONCAT_INNER(a, b)
