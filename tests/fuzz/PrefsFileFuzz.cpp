// Fuzz target: the preferences-file reader.  Any file content must either load (unreadable
// entries kept aside as strings) or be moved aside, and a store that loaded must write a file
// that loads to the same values.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/core/Log.h"
#include "host/prefs/Prefs.h"

namespace {

std::filesystem::path WorkFolder() {
    // In memory where possible: every load that succeeds is followed by a durable write.
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                     ? "/dev/shm"
                                     : std::filesystem::temp_directory_path();
    std::filesystem::path folder = base / ("brickrun-prefs-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder = WorkFolder();
    static const bool quiet = (host::Log::SetEcho(false), true);
    (void)quiet;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::path file = folder / "prefs.json";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    host::Prefs prefs(file, false);
    if (!prefs.SetAside().empty()) {
        if (std::filesystem::exists(file) || !std::filesystem::exists(prefs.SetAside()))
            std::abort();
        return 0;
    }
    // Rewrites the file from the loaded values, then reads it back.
    prefs.SetInt("fuzz.check", 1);
    prefs.Flush();
    host::Prefs reread(file, false);
    if (!reread.SetAside().empty() || reread.GetInt("fuzz.check") != 1) std::abort();
    return 0;
}
