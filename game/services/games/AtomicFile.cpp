/*
 * Replaces and loads whole files through POSIX calls, reporting failure as text instead of
 * exceptions. Write() relies on its order: data synced, descriptor closed, name switched by
 * rename, folder synced. Each failure before the rename removes the temporary file and leaves the
 * target untouched.
 */
#include "game/services/games/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace klonky::AtomicFile {
namespace {

// Reads errno, so it must be called before any clean-up call that could overwrite it; Write()
// therefore builds its message before close and unlink.
std::string Why(const std::filesystem::path& file, const std::string& what) {
    return "cannot " + what + " " + file.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so the loop goes on from what was done: 4096 of
        // 10000 written leaves 5904 for the next call. An interrupted call is simply repeated.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// A rename is only durable once the folder that holds the name is synced too.
void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string Write(const std::filesystem::path& file, std::span<const uint8_t> bytes) {
    std::filesystem::path temporary = file;
    // Appended to the full name, so "a.dat" becomes "a.dat.partial" in the same folder; rename
    // cannot move a file across file systems.
    temporary += std::string(TEMPORARY_SUFFIX);
    // O_EXCL after removing a leftover: never write through a link someone put in its place.
    ::unlink(temporary.c_str());
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Why(temporary, "create");
    // The sync comes before the rename, or a power cut could leave the new name on a file whose
    // data had not reached the disk.
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        std::string error = Why(temporary, "write");
        ::close(fd);
        ::unlink(temporary.c_str());
        return error;
    }
    if (::close(fd) != 0) {
        std::string error = Why(temporary, "close");
        ::unlink(temporary.c_str());
        return error;
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        std::string error = Why(file, "replace");
        ::unlink(temporary.c_str());
        return error;
    }
    // The new file is already in place here, so a folder that cannot be synced does not turn the
    // result into an error.
    SyncFolder(file.parent_path());
    return {};
}

std::optional<std::vector<uint8_t>> Read(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = Why(file, "open");
        return std::nullopt;
    }
    std::error_code ec;
    // The limit itself is allowed: 67108864 bytes are read, one more is refused.
    if (uintmax_t size = std::filesystem::file_size(file, ec); !ec && size > MAX_READ_BYTES) {
        error = file.string() + " is " + std::to_string(size) + " bytes, too large for a save";
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = Why(file, "read");
        return std::nullopt;
    }
    // An empty file gives an empty vector, which differs from the nullopt of a failure.
    return bytes;
}

}  // namespace klonky::AtomicFile
