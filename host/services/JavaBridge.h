#pragma once
// A bridge to the phone's Java services: classes found by name, static object fields, and
// method calls on Java objects.  The desktop bridge answers the few lookups the game makes
// (the running activity and its vibrator service) and forwards vibration to the haptics layer.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace host {

/// One argument of a Java call: a 64-bit integer (Java long) or a string.
using JavaValue = std::variant<std::int64_t, std::string>;
using JavaArgs = std::vector<JavaValue>;

/// A handle to a Java object or class.  Unknown fields and methods answer nothing.
class JavaObject {
public:
    virtual ~JavaObject() = default;
    /// A static object field of this class, or nullptr.
    virtual std::shared_ptr<JavaObject> GetStatic(const std::string& field);
    /// Calls a method that returns an object; nullptr when it returns none.
    virtual std::shared_ptr<JavaObject> CallObject(const std::string& method, const JavaArgs& args);
    /// Calls a method that returns nothing.
    virtual void Call(const std::string& method, const JavaArgs& args);
};

class JavaBridge {
public:
    /// The class of the host's Android player, whose static "currentActivity" is the activity.
    static constexpr const char* PlayerClass = "host.app.PlayerActivity";

    virtual ~JavaBridge() = default;
    /// The class of that name, or nullptr.
    virtual std::shared_ptr<JavaObject> FindClass(const std::string& name) = 0;

    /// The bridge the game uses; the desktop bridge until another is installed.
    static JavaBridge& Current();
    /// Installs a bridge (nullptr: back to the desktop one).
    static void SetCurrent(JavaBridge* bridge);
};

/// The desktop stand-in for the phone.
class DesktopJavaBridge : public JavaBridge {
public:
    std::shared_ptr<JavaObject> FindClass(const std::string& name) override;
};

}  // namespace host
