/*
 * Answers a short chain of Java-style lookups on the desktop: the player class gives the activity,
 * the activity gives the vibrator, and the vibrator forwards its duration to Haptics. Each step
 * returns a new object without state, so handles need not be kept or shared. Whatever a class does
 * not recognise falls through to the JavaObject base, which logs a warning and returns null where
 * a result is expected.
 */
#include "host/services/JavaBridge.h"

#include "host/core/Log.h"
#include "host/services/Haptics.h"

namespace host {

namespace {
JavaBridge* installed = nullptr;

/// The vibrator service: "vibrate" with a duration in milliseconds.
class DesktopVibrator : public JavaObject {
public:
    void Call(const std::string& method, const JavaArgs& args) override {
        // The type is tested before std::get, which would throw on the other alternative. A 64-bit
        // 50 reaches Haptics::Vibrate(50), while the string "50" ends in the base class warning.
        if (method == "vibrate" && args.size() == 1 &&
            std::holds_alternative<std::int64_t>(args[0]))
            Haptics::Vibrate(std::get<std::int64_t>(args[0]));
        else
            JavaObject::Call(method, args);
    }
};

/// The running activity: "getSystemService" knows the vibrator.
class DesktopActivity : public JavaObject {
public:
    std::shared_ptr<JavaObject> CallObject(const std::string& method,
                                           const JavaArgs& args) override {
        // Variants holding different types compare unequal, so an integer argument fails this test
        // without throwing.
        if (method == "getSystemService" && args.size() == 1 && args[0] == JavaValue("vibrator"))
            return std::make_shared<DesktopVibrator>();
        return JavaObject::CallObject(method, args);
    }
};

class DesktopPlayerClass : public JavaObject {
public:
    std::shared_ptr<JavaObject> GetStatic(const std::string& field) override {
        if (field == "currentActivity") return std::make_shared<DesktopActivity>();
        return JavaObject::GetStatic(field);
    }
};
}  // namespace

std::shared_ptr<JavaObject> JavaObject::GetStatic(const std::string& field) {
    Log::Warning("Java bridge: no static field '" + field + "'");
    return nullptr;
}

std::shared_ptr<JavaObject> JavaObject::CallObject(const std::string& method, const JavaArgs&) {
    Log::Warning("Java bridge: no method '" + method + "' with these arguments");
    return nullptr;
}

void JavaObject::Call(const std::string& method, const JavaArgs&) {
    Log::Warning("Java bridge: no method '" + method + "' with these arguments");
}

JavaBridge& JavaBridge::Current() {
    static DesktopJavaBridge desktop;
    // The desktop bridge is a function static, so the returned reference stays valid when another
    // bridge is installed or removed.
    return installed ? *installed : desktop;
}

void JavaBridge::SetCurrent(JavaBridge* bridge) {
    installed = bridge;
}

std::shared_ptr<JavaObject> DesktopJavaBridge::FindClass(const std::string& name) {
    if (name == PlayerClass) return std::make_shared<DesktopPlayerClass>();
    Log::Warning("Java bridge: no class '" + name + "'");
    return nullptr;
}

}  // namespace host
