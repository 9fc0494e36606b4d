/*
 * Keeps preferences in a map and carries them to and from a JSON file. The constructor resolves
 * links, loads the file and then creates the writer; a store without a writer lives in memory and
 * skips the disk calls. Setters mark the store dirty, Commit submits the whole map when it is
 * dirty, and failures of earlier writes are collected from the writer and logged at the next
 * Commit or WaitForWrites.
 */
#include "host/prefs/Prefs.h"

#include <climits>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "host/core/Log.h"
#include "host/core/RegularFile.h"
#include "host/prefs/PrefsWriter.h"

namespace host {
namespace {

// Not owned: the installed store must outlive its use, and its destructor clears this pointer.
Prefs* g_current = nullptr;

/// The file's content cannot be the store; the message says why.
class Damage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

bool FitsInt(const nlohmann::json& value) {
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
    if (value.is_number_integer()) {
        std::int64_t number = value.get<std::int64_t>();
        return number >= INT_MIN && number <= INT_MAX;
    }
    return false;
}

}  // namespace

Prefs::Prefs() = default;

Prefs::Prefs(const std::filesystem::path& file, bool writerThread) {
    try {
        // Resolved once, so that loading and saving use the same target and the rename of a save
        // replaces that target instead of the link.
        _file = ResolveLinks(file);
    } catch (const std::runtime_error& error) {
        throw PrefsError("the preferences file " + std::string(error.what()));
    }
    // Loading comes before the writer exists, so a load that throws leaves no writer behind.
    Load();
    _writer = std::make_unique<PrefsWriter>(_file, writerThread);
}

Prefs::~Prefs() {
    if (g_current == this) g_current = nullptr;
    if (!_writer) return;
    // Commit skips a store that is not dirty, so without this the values of a failed write would
    // not be submitted again.
    if (_lastWriteFailed) _dirty = true;  // one more try before the game ends
    Flush();
}

bool Prefs::DefaultWriterThread() {
    return PrefsWriter::ThreadedByDefault;
}

std::filesystem::path Prefs::DefaultPath() {
    // A variable that is set but empty counts as unset, here and for XDG_DATA_HOME.
    if (const char* explicitPath = std::getenv("BRICKRUN_PREFS"); explicitPath && *explicitPath)
        return explicitPath;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::filesystem::path(data) / "brickrun" / "prefs.json";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local" / "share" / "brickrun" /
           "prefs.json";
}

Prefs& Prefs::Current() {
    // Created at the first call and kept until the program ends. Its values are not carried over
    // to a store installed later.
    static Prefs memory;
    return g_current ? *g_current : memory;
}

void Prefs::SetCurrent(Prefs* prefs) {
    g_current = prefs;
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) const {
    auto it = _values.find(key);
    // A value of the other type is not converted: the caller gets the fallback, as for a missing
    // key.
    if (it == _values.end() || !std::holds_alternative<std::string>(it->second)) return fallback;
    return std::get<std::string>(it->second);
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    SetValue(key, value);
}

int Prefs::GetInt(const std::string& key, int fallback) const {
    auto it = _values.find(key);
    if (it == _values.end() || !std::holds_alternative<int>(it->second)) return fallback;
    return std::get<int>(it->second);
}

void Prefs::SetInt(const std::string& key, int value) {
    SetValue(key, value);
}

void Prefs::SetValue(const std::string& key, Value value) {
    // The value is passed as a copy so that it is still intact for the comparison below. Setting
    // an equal value leaves the store clean and causes no write; replacing the int 1 by the string
    // "1" is a change, since the types differ.
    auto [it, added] = _values.try_emplace(key, value);
    if (!added) {
        if (it->second == value) return;
        it->second = std::move(value);
    }
    _dirty = true;
}

void Prefs::DeleteKey(const std::string& key) {
    if (_values.erase(key)) _dirty = true;
}

std::string Prefs::KeepAside(const std::string& key, const std::string& text) {
    std::string name = key + ".corrupt";
    for (int copy = 2; HasKey(name); ++copy) name = key + ".corrupt-" + std::to_string(copy);
    SetString(name, text);
    return name;
}

void Prefs::Commit() {
    if (!_writer) return;
    // Comes before the dirty check, so that a failed write is reported even when nothing has
    // changed since.
    LogFailures();
    if (!_dirty) return;
    _dirty = false;
    // The document holds every value, not just the changed ones, so a later write also makes up
    // for an earlier one that failed.
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& entry : _values)
        std::visit([&](const auto& v) { doc[entry.first] = v; }, entry.second);
    // The error is not looked at here: if the folder is still missing, WriteDurably cannot create
    // its temporary file and says so.
    std::error_code ignored;
    if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ignored);
    _writer->Submit(doc.dump());
}

void Prefs::WaitForWrites() {
    if (!_writer) return;
    _writer->Wait();
    LogFailures();
}

void Prefs::Flush() {
    Commit();
    WaitForWrites();
}

int Prefs::CompletedWrites() const {
    return _writer ? _writer->CompletedWrites() : 0;
}

void Prefs::SetWriteSteps(const WriteSteps& steps) {
    if (_writer) _writer->SetSteps(steps);
}

void Prefs::LogFailures() {
    // Needs a writer; the callers return early when there is none.
    for (const std::string& failure : _writer->TakeFailures()) {
        _lastWriteFailed = true;
        Log::Error("Cannot save the preferences to " + _file.string() + ": " + failure);
    }
}

void Prefs::Load() {
    FileRead read = ReadRegularFile(_file, MaxFileBytes);
    if (read.status == FileRead::Status::Missing) return;
    std::string damage = read.why;
    if (read.status == FileRead::Status::Refused) {
        // Only an oversized regular file is damage; anything else is not this store's to touch.
        std::error_code noSize;
        // On failure file_size returns the largest possible number, which looks oversized, so
        // noSize has to be checked as well.
        bool oversized = SpecialFileKind(_file).empty() &&
                         std::filesystem::file_size(_file, noSize) > MaxFileBytes;
        if (!oversized || noSize)
            throw PrefsError("cannot read the preferences file " + _file.string() + ": " +
                             read.why);
    } else {
        try {
            ReadEntries(read.text);
            return;
        } catch (const Damage& error) {
            damage = error.what();
        }
    }
    // Checked again just before the move, since the path may have come to name something else
    // after the read.
    if (!SpecialFileKind(_file).empty())
        throw PrefsError("the preferences file " + _file.string() + " changed while it was read");
    std::string moveError;
    _setAside = MoveAside(_file, moveError);
    if (_setAside.empty())
        throw PrefsError("the preferences file " + _file.string() + " could not be read (" +
                         damage + ") and could not be set aside: " + moveError);
    Log::Warning("The preferences file " + _file.string() + " could not be read (" + damage +
                 "); it was moved to " + _setAside.string() +
                 " and the game starts with empty preferences");
    _values.clear();
}

void Prefs::ReadEntries(const std::string& text) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        throw Damage(error.what());
    }
    if (!doc.is_object()) throw Damage("not a JSON object");
    std::map<std::string, Value> values;
    std::vector<std::pair<std::string, std::string>> unreadable;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.value().is_string())
            values[it.key()] = it.value().get<std::string>();
        else if (FitsInt(it.value()))
            values[it.key()] = static_cast<int>(it.value().get<std::int64_t>());
        else
            unreadable.emplace_back(it.key(), it.value().dump());
    }
    // The readable entries must be in place before KeepAside looks for a free name. With "a": 1.5
    // and "a.corrupt": "x" in the same file, the bad entry becomes "a.corrupt-2" and the existing
    // one survives.
    _values = std::move(values);
    for (const auto& [key, json] : unreadable) {
        std::string kept = KeepAside(key, json);
        Log::Warning("The preferences entry '" + key + "' in " + _file.string() +
                     " is neither a string nor a whole number that fits an int; it was kept as '" +
                     kept + "' and the game goes on without it");
    }
    _dirty = !unreadable.empty();  // the first commit writes the entries kept aside
}

}  // namespace host
