#pragma once
// Reading a file only when it is a regular file.  The file is opened without blocking and
// checked with fstat before a byte is read, so a FIFO, a device or a folder named where a file
// is expected is refused at once instead of hanging or reading without end; a size limit keeps
// an oversized file from being read into memory at all.
#include <cstddef>
#include <filesystem>
#include <string>

namespace host {

struct FileRead {
    enum class Status { Read, Missing, Refused };
    Status status = Status::Refused;
    std::string text;  ///< the whole file when Read
    std::string why;   ///< when not Read: the reason, ready to follow "cannot read FILE: "
};

/// Reads `file` when it is a regular file of at most `maxBytes` bytes.  Missing: nothing is
/// there (ENOENT); Refused: anything else, with why ("it is a FIFO, not a regular file",
/// "it is 17000000 bytes, more than the 16 MB allowed", or the system's error text).
FileRead ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

/// What `file` is when it is there but is not a regular file ("a FIFO", "a folder", ...), or ""
/// when it is a regular file or is missing.  Follows symbolic links.
std::string SpecialFileKind(const std::filesystem::path& file);

/// What a file of this st_mode is when it is not a regular file ("a FIFO", "a folder", ...).
std::string FileKindName(unsigned mode);

}  // namespace host
