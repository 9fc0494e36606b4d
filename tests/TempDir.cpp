// Gives every test process its own temporary folder (through TMPDIR), so test files with fixed
// names never collide between processes that run at the same time, and removes it at exit.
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
