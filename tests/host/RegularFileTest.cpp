// Reading only regular files: special files are refused before a byte is read (a FIFO with no
// writer must not block), and a size limit refuses a large file unread.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/core/RegularFile.h"

namespace {

namespace fs = std::filesystem;
using Status = host::FileRead::Status;

// Gives each test an empty folder. It is cleared on entry as well as on exit, because a run that
// was cut short leaves its files behind and mkfifo fails on a name that exists.
class RegularFile : public ::testing::Test {
protected:
    RegularFile() : dir(fs::temp_directory_path() / "brickrun-regular-file") {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~RegularFile() override { fs::remove_all(dir); }
    fs::path dir;
};

}  // namespace

TEST_F(RegularFile, ReadsARegularFileOrALinkToOneWithinTheLimit) {
    std::ofstream(dir / "ten.txt") << "0123456789";
    fs::create_symlink(dir / "ten.txt", dir / "link.txt");
    for (const char* name : {"ten.txt", "link.txt"}) {
        // The file holds exactly 10 bytes, so this shows that the limit itself is still allowed.
        host::FileRead read = host::ReadRegularFile(dir / name, 10);
        EXPECT_EQ(read.status, Status::Read) << name << ": " << read.why;
        EXPECT_EQ(read.text, "0123456789") << name;
    }
    std::ofstream(dir / "empty.txt");
    // An empty file counts as read, so callers must go by the status and not by whether there is
    // text.
    EXPECT_EQ(host::ReadRegularFile(dir / "empty.txt", 10).status, Status::Read);
}

TEST_F(RegularFile, RefusesWhatIsNotARegularFileOrIsTooLargeAndSaysWhy) {
    std::ofstream(dir / "eleven.txt") << "01234567890";
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // A path that does not exist has its own status, apart from files that exist but are refused.
    // The eleven-byte file is one byte over the limit.
    struct Case {
        fs::path file;
        Status status;
        const char* why;
    } cases[] = {
        {dir / "missing.txt", Status::Missing, "No such file or directory"},
        {dir / "fifo", Status::Refused, "it is a FIFO, not a regular file"},
        {"/dev/zero", Status::Refused, "it is a character device, not a regular file"},
        {dir, Status::Refused, "it is a folder, not a regular file"},
        {dir / "eleven.txt", Status::Refused, "it is 11 bytes, more than the 10 bytes allowed"},
    };
    for (const Case& c : cases) {
        host::FileRead read = host::ReadRegularFile(c.file, 10);
        EXPECT_EQ(read.status, c.status) << c.file;
        EXPECT_EQ(read.why, c.why) << c.file;
        // A refused file gives no text at all, not even the first 10 bytes.
        EXPECT_TRUE(read.text.empty()) << c.file;
    }
    EXPECT_EQ(host::SpecialFileKind(dir / "fifo"), "a FIFO");
    // The empty result covers both a regular file and a missing one, so it does not prove that the
    // file exists.
    EXPECT_EQ(host::SpecialFileKind(dir / "eleven.txt"), "");
    EXPECT_EQ(host::SpecialFileKind(dir / "missing.txt"), "");
}
