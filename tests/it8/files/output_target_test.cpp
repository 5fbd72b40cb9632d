// Writing a target: the process's own descriptors are written through, the
// file that replaces a target carries its attributes over, a target whose
// name moved is left alone, growth in place needs no fallocate, and the
// temporaries a killed writer leaves are removed by the next write.
#if defined(__linux__)

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "child_process.h"
#include "it8/files/file_errors.h"
#include "it8/files/output_target.h"
#include "it8/files/sticky_folder.h"
#include "temp_files.h"

namespace fs = std::filesystem;
using it8::files::Outcome;
using it8::files::OutputTarget;
using test_support::ReadBytes;
using test_support::TempDir;

namespace {

// Opens `target` and replaces its content by `text`: the outcome, or
// NotWritten with `error` set by a refused Open.
Outcome Write(const fs::path& target, const std::string& text, std::error_code* error = nullptr) {
    OutputTarget output;
    std::error_code opened = output.Open(target);
    if (opened) {
        if (error != nullptr) {
            *error = opened;
        }
        return Outcome::NotWritten;
    }
    const it8::files::WriteResult result = output.Replace(it8::files::BytesContent(text));
    if (error != nullptr) {
        *error = result.error;
    }
    return result.outcome;
}

ino_t Inode(const fs::path& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

std::string Command(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::size_t got = fread(buffer, 1, sizeof buffer, pipe)) {
            text.append(buffer, got);
        }
        pclose(pipe);
    }
    return text;
}

} // namespace

// `swatchlog convert x -o /dev/stdout >> log` once replaced the log by rename.
TEST(OwnDescriptors, AreWrittenThroughAsOpenedAppendingToALog) {
    TempDir dir;
    const fs::path log = dir.write("log.txt", "earlier line\n");
    const ino_t before = Inode(log);
    fs::create_symlink("/dev/stdout", dir.file("out.it8"));
    const struct {
        const char* name;
        int flags;
        int status; // 0 written, 1 refused
        std::string after;
    } cases[] = {
        {"/dev/stdout", O_WRONLY | O_APPEND, 0, "earlier line\nchart 1\n"},
        {"/proc/self/fd/1", O_WRONLY | O_APPEND, 0, "earlier line\nchart 1\nchart 2\n"},
        {"out.it8", O_WRONLY | O_APPEND, 0, "earlier line\nchart 1\nchart 2\nchart 3\n"},
        // Open for reading only: nothing to write through.
        {"/dev/stdout", O_RDONLY, 1, "earlier line\nchart 1\nchart 2\nchart 3\n"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = "chart " + std::to_string(++n) + "\n";
        const fs::path name = c.name[0] == '/' ? fs::path(c.name) : dir.file(c.name);
        const int status = files_test::InChild([&] {
            const int fd = open(log.c_str(), c.flags);
            if (fd < 0 || dup2(fd, 1) != 1) {
                return 9;
            }
            std::error_code error;
            const Outcome outcome = Write(name, text, &error);
            if (outcome == Outcome::Written) {
                return 0;
            }
            return error == std::errc::bad_file_descriptor ? 1 : 8;
        });
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(ReadBytes(log), c.after);
        EXPECT_EQ(Inode(log), before);
    }
}

TEST(ReplaceByRename, CarriesAttributesAndAccessListsOverAndDropsOthers) {
    TempDir dir;
    const fs::path target = dir.write("chart.it8", "old");
    const std::string origin = "scanner 7";
    if (setxattr(target.c_str(), "user.origin", origin.data(), origin.size(), 0) != 0) {
        GTEST_SKIP() << "no user extended attributes here";
    }
    const bool lists =
        std::system(("setfacl -m u:nobody:r " + target.string() + " 2>/dev/null").c_str()) == 0;
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    const ino_t before = Inode(target);

    ASSERT_EQ(Write(target, "new"), Outcome::Written);
    EXPECT_EQ(ReadBytes(target), "new");
    EXPECT_NE(Inode(target), before) << "written in place, not replaced whole";
    char value[32] = {};
    EXPECT_EQ(getxattr(target.c_str(), "user.origin", value, sizeof value),
              static_cast<ssize_t>(origin.size()));
    EXPECT_EQ(std::string(value), origin);
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    if (lists) {
        EXPECT_NE(Command("getfacl -p " + target.string()).find("user:nobody:r--"),
                  std::string::npos);
    }

    // A folder's default access list would give a new file one: the file that
    // replaces a target without a list must not gain it.
    const fs::path plain = dir.write("plain.it8", "old");
    if (lists && std::system(("setfacl -d -m u:nobody:rwx " + dir.path().string()).c_str()) == 0) {
        ASSERT_EQ(Write(plain, "new"), Outcome::Written);
        EXPECT_EQ(Command("getfacl -p " + plain.string()).find("nobody"), std::string::npos);
        EXPECT_EQ(ReadBytes(plain), "new");
    }
}

// The target is renamed away after Open and another file takes its name: the
// new content must not go into the file nobody finds any more.
TEST(TargetNames, AFileWhoseNameMovedMeanwhileIsNotWritten) {
    TempDir dir;
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "written in place" : "replaced by rename");
        const fs::path target = dir.write("chart.it8", "old");
        if (linked) {
            fs::create_hard_link(target, dir.file("second name.it8"));
        }
        OutputTarget output;
        ASSERT_FALSE(output.Open(target));
        fs::rename(target, dir.file("orphan.it8"));
        test_support::WriteBytes(target, "someone else's");
        EXPECT_FALSE(output.StillNamed());
        const it8::files::WriteResult result = output.Replace(it8::files::BytesContent("new"));
        EXPECT_EQ(result.outcome, Outcome::NotWritten);
        EXPECT_EQ(result.error, it8::files::MakeError(it8::files::FileError::NameMoved));
        EXPECT_EQ(ReadBytes(dir.file("orphan.it8")), "old");
        EXPECT_EQ(ReadBytes(target), "someone else's");
        fs::remove(dir.file("orphan.it8"));
        fs::remove(dir.file("second name.it8"));
    }
}

// ext3 and NFSv3 have no fallocate; the C library's stand-in for it reads the
// file, which a target opened for writing only refuses.
TEST(InPlaceGrowth, WorksWithoutFallocate) {
    TempDir dir;
    const fs::path target = dir.write("chart.it8", "old");
    fs::create_hard_link(target, dir.file("second name.it8")); // written in place
    const std::string longer(100000, 'n');
    const int status = files_test::InChild([&] {
        if (!files_test::WithoutFallocateAndUnnamedFiles()) {
            return 77;
        }
        const int probe = open(dir.file("probe").c_str(), O_RDWR | O_CREAT, 0600);
        if (fallocate(probe, 0, 0, 10) == 0 || errno != EOPNOTSUPP) {
            return 77;
        }
        return Write(target, longer) == Outcome::Written ? 0 : 1;
    });
    if (status == 77) {
        GTEST_SKIP() << "fallocate cannot be taken away here (seccomp)";
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadBytes(dir.file("second name.it8")), longer);
}

TEST(Temporaries, WithoutUnnamedFilesTheyArePrivateAndTheNextWriteRemovesStaleOnes) {
    TempDir dir;
    const fs::path stale = dir.write(".rdv123456.tmp", "a killed writer's chart");
    const fs::path held = dir.write(".rdv777.tmp", "a living writer's chart");
    const fs::path other = dir.write("notes.rdv1.tmp", "not ours");
    // A living writer holds its temporary file locked.
    const int lock = open(held.c_str(), O_RDONLY);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    const bool root = geteuid() == 0;
    const fs::path users = dir.write(".rdv555.tmp", "another user's");
    if (root) {
        ASSERT_EQ(chown(users.c_str(), 65534, 65534), 0);
    }
    const int status = files_test::InChild([&] {
        if (!files_test::WithoutFallocateAndUnnamedFiles()) {
            return 77;
        }
        return Write(dir.file("new.it8"), "new") == Outcome::Written ? 0 : 1;
    });
    close(lock);
    if (status == 77) {
        GTEST_SKIP() << "unnamed files cannot be taken away here (seccomp)";
    }
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadBytes(dir.file("new.it8")), "new");
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(held));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_EQ(fs::exists(users), root); // not the caller's: left alone
    // The new file has the mode new files get (the mask 022 here), nothing left
    // beside it.
    struct stat info {};
    ASSERT_EQ(stat(dir.file("new.it8").c_str(), &info), 0);
    const mode_t mask = umask(022);
    umask(mask);
    EXPECT_EQ(info.st_mode & 0777, 0666u & ~mask);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), root ? 4 : 3);
}

TEST(StickyFolders, AnotherUsersFileIsRefusedWhereTheSystemWouldRefuseCreatingIt) {
    using it8::files::CreatingWouldBeRefused;
    struct stat folder {};
    struct stat file {};
    const auto make = [](mode_t mode, uid_t owner) {
        struct stat info {};
        info.st_mode = mode;
        info.st_uid = owner;
        return info;
    };
    const uid_t me = 1000;
    const uid_t root = 0;
    const uid_t other = 65534;
    const struct {
        const char* what;
        mode_t folderMode;
        uid_t folderOwner;
        mode_t fileMode;
        uid_t fileOwner;
        int regular;
        int fifos;
        bool refused;
    } cases[] = {
        {"/tmp, another user's file", S_IFDIR | 01777, root, S_IFREG | 0666, other, 1, 0, true},
        {"protection off", S_IFDIR | 01777, root, S_IFREG | 0666, other, 0, 0, false},
        {"my own file", S_IFDIR | 01777, root, S_IFREG | 0666, me, 1, 0, false},
        {"the folder owner's file", S_IFDIR | 01777, other, S_IFREG | 0666, other, 1, 0, false},
        {"not sticky", S_IFDIR | 0777, root, S_IFREG | 0666, other, 2, 2, false},
        {"group-writable, level 1", S_IFDIR | 01770, root, S_IFREG | 0666, other, 1, 0, false},
        {"group-writable, level 2", S_IFDIR | 01770, root, S_IFREG | 0666, other, 2, 0, true},
        {"a pipe, pipes protected", S_IFDIR | 01777, root, S_IFIFO | 0666, other, 0, 1, true},
        {"a pipe, only files protected", S_IFDIR | 01777, root, S_IFIFO | 0666, other, 1, 0, false},
        {"a device", S_IFDIR | 01777, root, S_IFCHR | 0666, other, 2, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        folder = make(c.folderMode, c.folderOwner);
        file = make(c.fileMode, c.fileOwner);
        EXPECT_EQ(CreatingWouldBeRefused(folder, file, me, {c.regular, c.fifos}), c.refused);
    }
}

// On this system, where it protects such files: a file planted for root in a
// shared sticky folder is not written.
TEST(StickyFolders, APlantedFileIsNotWritten) {
    if (geteuid() != 0 || it8::files::SystemStickyProtection().regular < 1) {
        GTEST_SKIP() << "needs root and fs.protected_regular set (it is "
                     << it8::files::SystemStickyProtection().regular << ")";
    }
    TempDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 01777), 0);
    const fs::path planted = dir.write("planted.it8", "old");
    ASSERT_EQ(chown(planted.c_str(), 65534, 65534), 0);
    EXPECT_EQ(Write(planted, "secret"), Outcome::NotWritten);
    EXPECT_EQ(ReadBytes(planted), "old");
}

#endif
