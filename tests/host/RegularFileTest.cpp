// Opening only regular files: special files are refused before any read (a FIFO would block,
// /dev/zero would never end), links are followed, oversized files are refused.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/core/RegularFile.h"

namespace fs = std::filesystem;

TEST(RegularFile, OnlyRegularFilesAreReadAndTheRestIsNamed) {
    fs::path dir = fs::temp_directory_path() / ("brickrun-regular-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "file") << "text";
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink(dir / "file", dir / "link");
    fs::create_symlink("/dev/zero", dir / "zero-link");

    struct Case {
        fs::path path;
        const char* content;  ///< nullptr where it is refused
        const char* message;
    } cases[] = {
        {dir / "file", "text", ""},
        {dir / "link", "text", ""},
        {dir / "fifo", nullptr, "is a FIFO, not a regular file"},
        {dir / "zero-link", nullptr, "is a character device, not a regular file"},
        {"/dev/null", nullptr, "is a character device, not a regular file"},
        {dir, nullptr, "is a folder, not a regular file"},
        {dir / "missing", nullptr, "No such file or directory"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto text = host::ReadRegularFile(c.path, 100, error);
        if (c.content) {
            ASSERT_TRUE(text) << c.path << ": " << error;
            EXPECT_EQ(*text, c.content);
        } else {
            EXPECT_FALSE(text) << c.path;
            EXPECT_NE(error.find(c.message), std::string::npos) << c.path << ": " << error;
            EXPECT_NE(error.find(c.path.string()), std::string::npos)
                << "the message names the file";
        }
    }

    std::string error;
    EXPECT_FALSE(host::ReadRegularFile(dir / "file", 3, error)) << "over the limit";
    EXPECT_NE(error.find("more than the 3 bytes allowed"), std::string::npos) << error;

    bool missing = false;
    host::UniqueFd fd = host::OpenRegularFile(dir / "missing", O_RDONLY, 0, error, &missing);
    EXPECT_TRUE(missing && !fd.Valid()) << "a caller that allows a missing file is told so";
    EXPECT_EQ(host::RegularFileProblem(dir / "missing", true), "");
    EXPECT_NE(host::RegularFileProblem(dir / "fifo", true).find("is a FIFO"), std::string::npos);
    fs::remove_all(dir);
}
