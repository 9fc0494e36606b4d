#include "host/prefs/Prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "host/core/Log.h"

namespace host {
namespace {

Prefs* g_current = nullptr;

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%Y%m%d-%H%M%S", &local);
    return text;
}

void WriteAll(int fd, const std::string& text, const std::filesystem::path& path) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) throw std::runtime_error("cannot write " + path.string());
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

void SyncDirectory(const std::filesystem::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

Prefs::Prefs(std::filesystem::path file) : _file(std::move(file)) { Load(); }

std::filesystem::path Prefs::DefaultPath() {
    if (const char* explicitPath = std::getenv("BRICKRUN_PREFS"); explicitPath && *explicitPath)
        return explicitPath;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "brickrun" / "prefs.json";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local" / "share" / "brickrun" / "prefs.json";
}

Prefs& Prefs::Current() {
    static Prefs memory;
    return g_current ? *g_current : memory;
}

void Prefs::SetCurrent(Prefs* prefs) { g_current = prefs; }

std::string Prefs::GetString(const std::string& key, const std::string& fallback) const {
    auto it = _values.find(key);
    if (it == _values.end() || !std::holds_alternative<std::string>(it->second)) return fallback;
    return std::get<std::string>(it->second);
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    _values[key] = value;
    Persist();
}

int Prefs::GetInt(const std::string& key, int fallback) const {
    auto it = _values.find(key);
    if (it == _values.end() || !std::holds_alternative<int>(it->second)) return fallback;
    return std::get<int>(it->second);
}

void Prefs::SetInt(const std::string& key, int value) {
    _values[key] = value;
    Persist();
}

void Prefs::DeleteKey(const std::string& key) {
    if (_values.erase(key)) Persist();
}

void Prefs::Load() {
    std::error_code missing;
    if (!std::filesystem::exists(_file, missing)) return;
    std::ifstream in(_file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    try {
        if (!in) throw std::runtime_error("unreadable");
        nlohmann::json doc = nlohmann::json::parse(text.str());
        if (!doc.is_object()) throw std::runtime_error("not a JSON object");
        std::map<std::string, Value> values;
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (it.value().is_string())
                values[it.key()] = it.value().get<std::string>();
            else if (it.value().is_number_integer())
                values[it.key()] = it.value().get<int>();
            else
                throw std::runtime_error("the value of '" + it.key() + "' is neither a string nor an int");
        }
        _values = std::move(values);
    } catch (const std::exception& error) {
        _setAside = _file;
        _setAside += ".corrupt-" + Timestamp();
        std::error_code ignored;
        std::filesystem::rename(_file, _setAside, ignored);
        Log::Warning("The preferences file " + _file.string() + " could not be read (" + error.what() +
                     "); it was moved to " + _setAside.string() + " and the game starts with empty preferences");
        _values.clear();
    }
}

void Prefs::Persist() const {
    if (_file.empty()) return;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& entry : _values)
        std::visit([&](const auto& v) { doc[entry.first] = v; }, entry.second);
    std::string text = doc.dump();

    std::filesystem::path dir = _file.parent_path();
    std::error_code ignored;
    if (!dir.empty()) std::filesystem::create_directories(dir, ignored);
    std::filesystem::path temporary = _file;
    temporary += ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        Log::Error("Cannot write the preferences file " + temporary.string());
        return;
    }
    try {
        WriteAll(fd, text, temporary);
    } catch (const std::exception& error) {
        ::close(fd);
        Log::Error(error.what());
        return;
    }
    ::fsync(fd);
    ::close(fd);
    if (::rename(temporary.c_str(), _file.c_str()) != 0) {
        Log::Error("Cannot replace the preferences file " + _file.string());
        return;
    }
    SyncDirectory(dir);
}

}  // namespace host
