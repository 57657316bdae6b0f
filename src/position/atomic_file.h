#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

// What the path of a file being replaced may hold, and so how it is treated.
enum class Replacing {
    // A file of the user's (a position, an export, a printout): a link is followed (the link
    // stays, its target is replaced); the permissions of a file that is there are kept, a new file
    // gets the usual ones (0666 less the umask); a file without write permission is the user's
    // word that it stays as it is, and is refused ("файл только для чтения").
    usersFile,
    // A file of the program's own folder (a recovery copy): whatever is in its place, a link too,
    // is replaced itself and never written through; the new file is its owner's alone (0600).
    ownFile,
};

// A file's replacement in the making: a new file beside it, created for this writer alone
// (O_EXCL | O_NOFOLLOW, named `<file>.tmp-<pid>-<n>`), filled by the caller through its
// descriptor or its name, then flushed to the disk and renamed over the file in one step, so
// that a reader sees the old file or the new one, never a part; then the folder is flushed too.
// A replacement that is not finished removes its new file and leaves the old one untouched.
// Starting one also removes what killed writes of such files left beside the same file (their
// new files, older than a minute: no writer keeps one that long). POSIX calls only.
class FileReplacement {
public:
    FileReplacement() = default;
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Finds the file that `path` names, checks that it may be replaced, and creates the new file,
    // empty, with the permissions it will keep. False with the reason in `message`.
    bool start(const std::string& path, Replacing kind, std::u16string& message);
    // The new file, open for writing, and its name (beside the file it replaces).
    int descriptor() const { return fd_; }
    const std::string& temporaryPath() const { return temporary_; }
    // Flushes the new file to the disk and renames it over the old one. False with the reason in
    // `message`; the old file is then untouched and the new one removed.
    bool finish(std::u16string& message);
    // Gives the replacement up: the new file is removed.
    void abandon();

private:
    std::string target_;
    std::string temporary_;
    int fd_ = -1;
};

// Replaces the file at `path` with `bytes` through a FileReplacement. False with the reason in
// `message` when any step fails; the old file is then untouched and the temporary one removed.
bool replaceFileAtomically(const std::string& path, std::string_view bytes, std::u16string& message,
                           Replacing kind = Replacing::usersFile);

// The reason of a failed call (an errno), in the user's words: "нет места на диске".
std::u16string reasonOf(int error);

// "файл: больше 4 МиБ" for a limit of 4 MiB.
std::u16string tooLarge(std::size_t limit);

// Whether a file read may be reached through a link.
enum class LinkRead { followed, refused };

// The whole file at `path` when it is a regular file of at most `limit` bytes; false with the
// reason otherwise (a larger file is refused before more than `limit` + 1 bytes are read). Nothing
// that is not a regular file is read, nor waited for: a pipe, a device, a socket or a folder is
// refused with one line ("файл: не удалось прочитать: не обычный файл"), looked at before it is
// opened and again on the open descriptor, which never blocks (a path swapped for a pipe in
// between is refused as well). With LinkRead::refused a link in the file's place is refused too.
bool readWholeFile(const std::string& path, std::size_t limit, std::string& bytes,
                   std::u16string& message, LinkRead links = LinkRead::followed);

}  // namespace velmora
