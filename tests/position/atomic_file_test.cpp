// The files of positions, exports and recovery copies on the disk: a replacement reaches the disk
// before it takes the file's place and keeps the permissions; a failed rename is said and leaves
// the old file; a read-only file of the user's is refused; a link in a recovery copy's place is
// replaced, never written through; what killed writes left beside a file goes at its next save;
// and nothing but a regular file is read, nor waited for (a pipe, a link to one, a device, a
// socket, a folder, a pipe swapped in at the last moment).
#include "position/atomic_file.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/utf8.h"
#include "position/position_file.h"
#include "position/recovery_file.h"
#include "settings/file_calls.h"
#include "support/position_builders.h"
#include "support/scratch_folder.h"
#include "support/stuck_pipe.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public test::ScratchFolderTest {
protected:
    static void write(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    static mode_t modeOf(const fs::path& path) {
        struct stat st {};
        EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
        return st.st_mode & 07777;
    }

    static void age(const fs::path& path, std::chrono::seconds by) {
        fs::last_write_time(path, fs::file_time_type::clock::now() - by);
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
            out.push_back(e.path().filename().string());
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(AtomicFileTest, AReplacementSyncsTheNewFileBeforeItTakesThePlaceAndKeepsThePermissions) {
    struct Case {
        const char* what;
        bool linked;
        Replacing kind;
        mode_t before;  // 0: no file there yet
        mode_t after;
    };
    const Case cases[] = {
        {"a file of the user's", false, Replacing::usersFile, 0640, 0640},
        {"a linked file of the user's", true, Replacing::usersFile, 0600, 0600},
        {"a new copy of the program's own", false, Replacing::ownFile, 0, 0600},
        {"a copy of the program's own left open to others", false, Replacing::ownFile, 0644, 0600},
    };
    fs::create_directory(folder / "elsewhere");
    for (const Case& c : cases) {
        const fs::path file = folder / "book.json";
        const fs::path real = c.linked ? folder / "elsewhere" / "book.json" : file;
        fs::remove(file);
        fs::remove(real);
        if (c.before != 0) {
            write(real, "old");
            ASSERT_EQ(chmod(real.c_str(), c.before), 0);
        }
        if (c.linked) {
            fs::create_symlink(real, file);
        }
        test::startRecordingFileCalls();
        std::u16string message;
        ASSERT_TRUE(replaceFileAtomically(file.string(), "new", message, c.kind)) << c.what;
        const std::vector<test::FileCall> calls = test::recordedFileCalls();

        struct stat now {};
        ASSERT_EQ(stat(real.c_str(), &now), 0);
        const auto of = [&](test::FileCall::Kind kind) {
            return std::find_if(calls.begin(), calls.end(), [&](const test::FileCall& call) {
                return call.kind == kind && call.device == now.st_dev && call.inode == now.st_ino;
            });
        };
        ASSERT_NE(of(test::FileCall::Kind::named), calls.end())
            << c.what << ": the file in place was given its name, not written in place";
        EXPECT_LT(of(test::FileCall::Kind::sync), of(test::FileCall::Kind::named))
            << c.what << ": its data was synced first";
        EXPECT_EQ(now.st_mode & 07777, c.after) << c.what;
        EXPECT_EQ(fs::is_symlink(file), c.linked) << c.what;
        EXPECT_EQ(contents(real), "new") << c.what;
    }
}

// The rename is the step that puts the new file in place: when it fails, the save failed.
TEST_F(AtomicFileTest, AFailedRenameIsSaidAndLeavesTheOldFileAndNoTemporary) {
    const fs::path file = folder / "book.json";
    write(file, "old");
    struct Case {
        int error;
        const char16_t* message;
    };
    for (const Case c : {Case{EIO, u"не удалось записать файл: ошибка ввода-вывода (5)"},
                         Case{ENOSPC, u"не удалось записать файл: нет места на диске"}}) {
        test::failNextRename(c.error);
        std::u16string message;
        EXPECT_FALSE(replaceFileAtomically(file.string(), "new", message));
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(contents(file), "old");
        EXPECT_EQ(names(), std::vector<std::string>{"book.json"}) << "no temporary file left";
    }
}

// A file without write permission stays as it is, as the settings treat theirs; through a link
// too. The same file made writable again is replaced.
TEST_F(AtomicFileTest, AReadOnlyFileOfTheUsersIsRefusedWithTheReason) {
    const fs::path file = folder / "book.json";
    const fs::path link = folder / "link.json";
    write(file, "old");
    fs::create_symlink(file, link);
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    for (const fs::path& path : {file, link}) {
        std::u16string message;
        EXPECT_FALSE(replaceFileAtomically(path.string(), "new", message)) << path;
        EXPECT_EQ(message, u"не удалось записать файл: файл только для чтения");
    }
    EXPECT_EQ(contents(file), "old");
    EXPECT_EQ(modeOf(file), 0444U);
    EXPECT_EQ(names(), (std::vector<std::string>{"book.json", "link.json"}));

    ASSERT_EQ(chmod(file.c_str(), 0644), 0);
    std::u16string message;
    EXPECT_TRUE(replaceFileAtomically(link.string(), "new", message));
    EXPECT_EQ(contents(file), "new");
}

// Another user swapped the copy for a link to the victim's file, or a pipe: the next copy
// replaces what is in its place and leaves the victim's file as it was.
TEST_F(AtomicFileTest, AnOwnFileReplacesALinkInItsPlaceAndNeverWritesThroughIt) {
    const fs::path victim = folder / "thesis.txt";
    write(victim, "the victim's thesis");
    ASSERT_EQ(chmod(victim.c_str(), 0644), 0);
    const fs::path copy = folder / "recovery-1.json";
    fs::create_symlink(victim, copy);
    std::u16string message;
    ASSERT_TRUE(replaceFileAtomically(copy.string(), "copy", message, Replacing::ownFile));
    EXPECT_EQ(contents(victim), "the victim's thesis");
    EXPECT_EQ(modeOf(victim), 0644U);
    EXPECT_FALSE(fs::is_symlink(copy));
    EXPECT_EQ(contents(copy), "copy");
    EXPECT_EQ(modeOf(copy), 0600U);

    fs::remove(copy);
    const test::StuckPipe pipe(copy.string(), 2000);
    ASSERT_TRUE(pipe.made());
    ASSERT_TRUE(replaceFileAtomically(copy.string(), "copy", message, Replacing::ownFile));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(copy)));
    EXPECT_FALSE(pipe.wasNeeded());
}

// A write killed in the middle (SIGXFSZ, a power cut) leaves its new file beside the user's file:
// the next save removes such files of this writer's that are older than a minute, and nothing
// else: a fresh one may be another writer's at work, and other names are not ours.
TEST_F(AtomicFileTest, WhatAKilledWriteLeftBesideTheFileGoesAtTheNextSave) {
    const fs::path file = folder / "book.json";
    write(file, "old");
    struct Beside {
        const char* name;
        int age;  // seconds
        bool removed;
    };
    const Beside beside[] = {
        {"book.json.tmp-4242-0", 120, true},  // a killed write's
        {"book.json.tmp-4243-17", 0, false},  // fresh: perhaps being written
        {"book.json.tmp-old", 120, false},    // not a name this writer gives
        {"book.json.tmp-4242-0x", 120, false},
        {"other.json.tmp-4242-0", 120, false},  // another file's
    };
    for (const Beside& b : beside) {
        write(folder / b.name, "{\"format\": \"velm");
        age(folder / b.name, std::chrono::seconds(b.age));
    }
    std::u16string message;
    ASSERT_TRUE(replaceFileAtomically(file.string(), "new", message));
    for (const Beside& b : beside) {
        EXPECT_EQ(fs::exists(folder / b.name), !b.removed) << b.name;
    }
    EXPECT_EQ(contents(file), "new");
}

// The reader of position files and recovery copies, on everything a path may name: nothing but
// a regular file is opened, so nothing blocks, and each is refused in one line.
TEST_F(AtomicFileTest, ReadingTakesOnlyARegularFileAndNeverWaits) {
    const test::StuckPipe pipe((folder / "pipe.json").string(), 3000);
    ASSERT_TRUE(pipe.made());
    fs::create_symlink(folder / "pipe.json", folder / "to-pipe.json");
    fs::create_directory(folder / "folder.json");
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (folder / "socket.json").string();
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const Position position = test::positionOf({test::call(0, 14000, -1, 700.0)});
    write(folder / "copy.json",
          recoveryText({position, "/книга/calendar.json", {2025, 1, 1, 20, 10, 0, 0, 0}}));
    fs::create_symlink(folder / "copy.json", folder / "to-copy.json");

    struct Case {
        std::string path;
        bool copy;  // read as a recovery copy, where no link is followed
        const char16_t* message;
    };
    const Case cases[] = {
        {pipe.path(), false, u"файл: не удалось прочитать: не обычный файл"},
        {(folder / "to-pipe.json").string(), false, u"файл: не удалось прочитать: не обычный файл"},
        {"/dev/null", false, u"файл: не удалось прочитать: не обычный файл"},
        {socketPath, false, u"файл: не удалось прочитать: не обычный файл"},
        {(folder / "folder.json").string(), false, u"файл: не удалось прочитать: это папка"},
        {pipe.path(), true, u"файл: не удалось прочитать: не обычный файл"},
        {(folder / "to-pipe.json").string(), true,
         u"файл: не удалось прочитать: ссылка, а не файл"},
        {(folder / "to-copy.json").string(), true,
         u"файл: не удалось прочитать: ссылка, а не файл"},
    };
    for (const Case& c : cases) {
        // On a thread of its own: should it block, the pipe's watcher lets it go and the test
        // fails.
        auto read = std::async(std::launch::async, [&c] {
            std::vector<std::u16string> messages;
            if (c.copy) {
                RecoveryCopy copy;
                return readRecoveryFile(c.path, copy, messages) ? std::vector<std::u16string>{}
                                                                : messages;
            }
            Position p;
            return readPositionFile(c.path, p, messages) ? std::vector<std::u16string>{} : messages;
        });
        EXPECT_EQ(read.get(), std::vector<std::u16string>{c.message}) << c.path << " " << c.copy;
    }
    EXPECT_FALSE(pipe.wasNeeded()) << "a read waited on the pipe";
    RecoveryCopy copy;
    std::vector<std::u16string> messages;
    EXPECT_TRUE(readRecoveryFile((folder / "copy.json").string(), copy, messages));
    close(sock);
}

// A regular file when the reader looks, a pipe by the time it opens (a path swapped by another
// process, as a hand-over to the window may meet): the open does not wait, and the pipe is refused.
TEST_F(AtomicFileTest, APipeSwappedInBeforeTheOpenIsRefusedWithoutWaiting) {
    const fs::path file = folder / "book.json";
    std::vector<std::u16string> messages;
    ASSERT_TRUE(writePositionFile(file.string(),
                                  test::positionOf({test::call(0, 14000, -1, 700.0)}), messages));
    const test::StuckPipe pipe((folder / "pipe").string(), 3000);
    ASSERT_TRUE(pipe.made());
    test::runBeforeNextOpen(file.string(), [&] { fs::rename(folder / "pipe", file); });
    auto read = std::async(std::launch::async, [&] {
        Position p;
        std::vector<std::u16string> said;
        return readPositionFile(file.string(), p, said) ? std::vector<std::u16string>{} : said;
    });
    EXPECT_EQ(read.get(),
              std::vector<std::u16string>{u"файл: не удалось прочитать: не обычный файл"});
    EXPECT_TRUE(fs::is_fifo(file)) << "the swap happened";
    EXPECT_FALSE(pipe.wasNeeded());
}

}  // namespace
}  // namespace velmora
