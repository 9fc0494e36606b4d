// Gives every test process its own temporary folder (through TMPDIR), so test files with fixed
// names never collide between processes that run at the same time, and removes it at exit.
// The default save goes there too (through XDG_DATA_HOME): a game the tests start without a
// save of their own then neither touches the player's save nor waits on another test's lock.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class PrivateTempDir {
public:
    PrivateTempDir() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/brickrun-test-XXXXXX";
        if (::mkdtemp(pattern.data())) {
            _dir = pattern;
            ::setenv("TMPDIR", _dir.c_str(), 1);
            ::setenv("XDG_DATA_HOME", (_dir + "/data").c_str(), 1);
        }
    }
    ~PrivateTempDir() {
        std::error_code ignored;
        if (!_dir.empty()) std::filesystem::remove_all(_dir, ignored);
    }

private:
    std::string _dir;
};

const PrivateTempDir g_tempDir;

}  // namespace
