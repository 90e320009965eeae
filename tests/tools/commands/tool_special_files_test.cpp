// --output FILE where FILE is no plain new file, through the built tool on POSIX: a FIFO, a device and a
// terminal are written where they are, as the shell's > writes them; a symbolic link is followed; a file
// keeps its permission bits and owner; a socket is an error. What only root may do (a device of its own, a
// full file system) runs in a private mount namespace, so the machine's own /dev is never touched; what only
// an ordinary user shows (a file or directory that may not be written, which root writes all the same) runs
// the tool as user 65534. Each skips with a message where it cannot run.
#include "support/tool_runner.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace QEL::Testing {
namespace {

namespace fs = std::filesystem;

const std::string kDeckStart = "** \"Steel\" from \"-\", units si:";
const std::string kSteelNote =
    "qel-material: export: -: no *ELASTIC: neither Young's modulus nor Poisson's ratio\n";

std::string Steel() { return ReadFile(ExamplePath("steel.json")); }

std::vector<std::string> Deck(const std::string& output) {
    return {"export", "--to", "calculix", "--output", output};
}

unsigned ModeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

fs::file_type TypeOf(const std::string& path) { return fs::symlink_status(path).type(); }

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// The whole deck of steel.json from standard input, as the tool writes it to standard output.
std::string SteelDeck() {
    const ToolResult deck = RunTool({"export", "--to", "calculix"}, Steel());
    EXPECT_EQ(deck.status, 0) << deck.err;
    return deck.out;
}

class SpecialFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!kToolReadsUnits) {
            GTEST_SKIP() << "qel-material is built without UDUNITS-2 here, so it exports nothing";
        }
    }
    TemporaryDirectory m_scratch;
};

TEST_F(SpecialFiles, AFifoWithAReaderGetsTheDeck) {
    const std::string fifo = m_scratch.File("deck.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    // Held open for writing too, so that the reader's open does not wait and its read ends once the tool has
    // closed its end and this one goes.
    const int held = ::open(fifo.c_str(), O_RDWR);
    ASSERT_GE(held, 0) << std::strerror(errno);
    std::string received;
    std::thread reader([&] {
        const int descriptor = ::open(fifo.c_str(), O_RDONLY);
        char buffer[4096];
        for (ssize_t got = 0; descriptor >= 0 && (got = ::read(descriptor, buffer, sizeof buffer)) > 0;) {
            received.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(descriptor);
    });
    const ToolResult result = RunTool(Deck(fifo), Steel());
    ::close(held);
    reader.join();
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(received, SteelDeck());
    EXPECT_EQ(TypeOf(fifo), fs::file_type::fifo);
    EXPECT_EQ(m_scratch.Names(), std::vector<std::string>{"deck.fifo"});
}

TEST_F(SpecialFiles, ASymbolicLinkIsFollowedAndItsTargetReplacedInItsOwnDirectory) {
    fs::create_directory(m_scratch.File("real"));
    const std::string target = m_scratch.File("real/deck.inp");
    const std::string link = m_scratch.File("deck.inp");
    WriteFile(target, "an older deck");
    fs::create_symlink("real/deck.inp", link);
    const ToolResult result = RunTool(Deck(link), Steel());
    EXPECT_EQ(result.status, 0) << result.err;
    ASSERT_EQ(TypeOf(link), fs::file_type::symlink);
    EXPECT_EQ(fs::read_symlink(link), "real/deck.inp");
    EXPECT_EQ(ReadFile(target), SteelDeck());
    EXPECT_EQ(m_scratch.Names(), (std::vector<std::string>{"deck.inp", "real"}));

    // A link to nothing yet: the file is made where it leads.
    const std::string dangling = m_scratch.File("new.inp");
    fs::create_symlink("real/new.inp", dangling);
    EXPECT_EQ(RunTool(Deck(dangling), Steel()).status, 0);
    EXPECT_EQ(TypeOf(dangling), fs::file_type::symlink);
    EXPECT_EQ(ReadFile(m_scratch.File("real/new.inp")), SteelDeck());
    EXPECT_EQ(m_scratch.Names(), (std::vector<std::string>{"deck.inp", "new.inp", "real"}));
}

TEST_F(SpecialFiles, PermissionBitsAreKeptAndANewFileHas0666LessTheUmask) {
    const std::string privateDeck = m_scratch.File("private.inp");
    WriteFile(privateDeck, "an older deck");
    ASSERT_EQ(::chmod(privateDeck.c_str(), 0600), 0);
    const std::string sharedDeck = m_scratch.File("shared.inp");
    WriteFile(sharedDeck, "an older deck");
    ASSERT_EQ(::chmod(sharedDeck.c_str(), 0664), 0);
    const mode_t umask = ::umask(027); // the tool's, as a child of this process
    const ToolResult replacedPrivate = RunTool(Deck(privateDeck), Steel());
    const ToolResult replacedShared = RunTool(Deck(sharedDeck), Steel());
    const ToolResult made = RunTool(Deck(m_scratch.File("new.inp")), Steel());
    ::umask(umask);
    EXPECT_EQ(replacedPrivate.status, 0) << replacedPrivate.err;
    EXPECT_EQ(replacedShared.status, 0) << replacedShared.err;
    EXPECT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(ReadFile(privateDeck), SteelDeck());
    EXPECT_EQ(ModeOf(privateDeck), 0600u);
    EXPECT_EQ(ModeOf(sharedDeck), 0664u); // bits that the umask would take are kept too
    EXPECT_EQ(ModeOf(m_scratch.File("new.inp")), 0640u);
}

TEST_F(SpecialFiles, ASocketIsAnError) {
    const std::string socketPath = m_scratch.File("deck.socket");
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0)
        << std::strerror(errno);
    ExpectToolRun(
        Deck(socketPath), Steel(), "",
        kSteelNote + "qel-material: export: cannot write '" + socketPath + "': a socket, not a file\n", 2);
    ::close(listener);
    EXPECT_EQ(TypeOf(socketPath), fs::file_type::socket);
    EXPECT_EQ(m_scratch.Names(), std::vector<std::string>{"deck.socket"});
}

// Inside --output-dir a name is never followed, nor read to see whether it holds the same bytes: a link there
// is a file that differs, kept without --force and replaced (itself) with it.
TEST_F(SpecialFiles, ALinkInsideTheOutputDirectoryIsNeverFollowed) {
    fs::create_directory(m_scratch.File("cards"));
    const std::string elsewhere = m_scratch.File("elsewhere.FCMat");
    const std::string card = m_scratch.File("cards/Steel.FCMat");
    const ToolResult first = RunTool({"export", "--to", "fcmat"}, Steel());
    ASSERT_EQ(first.status, 0) << first.err;
    WriteFile(elsewhere, first.out); // the very bytes the card gets
    fs::create_symlink(elsewhere, card);
    const std::vector<std::string> arguments = {
        "export", "--to", "fcmat", "--output-dir", m_scratch.File("cards"), "-"};
    ExpectToolRun(arguments, Steel(), "",
                  "qel-material: export: '" + card +
                      "' exists; kept\nqel-material: export: 1 material, 0 notes; "
                      "kept: Steel.FCMat\n",
                  2);
    EXPECT_EQ(TypeOf(card), fs::file_type::symlink);
    std::vector<std::string> forced = arguments;
    forced.insert(forced.begin() + 3, "--force");
    EXPECT_EQ(RunTool(forced, Steel()).status, 0);
    EXPECT_EQ(TypeOf(card), fs::file_type::regular);
    EXPECT_EQ(ReadFile(card), first.out);
    EXPECT_EQ(TypeOf(elsewhere), fs::file_type::regular);
}

class AsRoot : public SpecialFiles {
  protected:
    void SetUp() override {
        SpecialFiles::SetUp();
        if (!IsSkipped() && ::geteuid() != 0) {
            GTEST_SKIP() << "needs root";
        }
    }
};

TEST_F(AsRoot, AReplacedFileKeepsItsOwner) {
    const std::string deck = m_scratch.File("theirs.inp");
    WriteFile(deck, "an older deck");
    ASSERT_EQ(::chown(deck.c_str(), 65534, 65534), 0) << std::strerror(errno);
    ASSERT_EQ(::chmod(deck.c_str(), 0640), 0);
    EXPECT_EQ(RunTool(Deck(deck), Steel()).status, 0);
    struct stat status {};
    ASSERT_EQ(::stat(deck.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65534u);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadFile(deck), SteelDeck());
}

// Cases in a mount namespace of their own, with a tmpfs where the test writes, so that what the tool might do
// wrong stays there.
class PrivateMounts : public AsRoot {
  protected:
    void SetUp() override {
        AsRoot::SetUp();
        if (IsSkipped()) {
            return;
        }
        if (!fs::exists(kUnshare) || RunProgram(kUnshare, {"-m", "--propagation", "private", "/bin/mount",
                                                           "-t", "tmpfs", "tmpfs", m_scratch.Path()})
                                             .status != 0) {
            GTEST_SKIP() << kUnshare << " -m cannot make a mount namespace with a tmpfs of its own here";
        }
    }

    // The shell's script, run in a private mount namespace; what it printed, stderr after stdout.
    static std::string InPrivateMounts(const std::string& script) {
        const ToolResult run =
            RunProgram(kUnshare, {"-m", "--propagation", "private", "/bin/sh", "-c", script});
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out + run.err;
    }

    static constexpr const char* kUnshare = "/usr/bin/unshare";
};

TEST_F(PrivateMounts, DevicesAndTerminalsAreWrittenWhereTheyAre) {
    const std::string steel = m_scratch.File("steel.json");
    WriteFile(steel, Steel());
    const std::string tool = Quoted(ToolPath()) + " export --to calculix --output ";
    const std::string input = " < " + Quoted(steel) + " 2>&1";
    // A /dev of the namespace's own; its null, full and stdout are the machine's devices and link.
    const std::string transcript = InPrivateMounts(
        "mount -t tmpfs tmpfs /dev && mknod -m 666 /dev/null c 1 3 && mknod -m 666 /dev/full c 1 7 && "
        "mknod -m 666 /dev/urandom c 1 9 && ln -s /proc/self/fd/1 /dev/stdout || exit 1\n" +
        tool + "/dev/null" + input + "; echo \"status $?\"; stat -c '%F %s' /dev/null\n" + tool +
        "/dev/full" + input + "; echo \"status $?\"; stat -c %F /dev/full\n" + tool + "/dev/stdout" + input +
        " | cat > " + Quoted(m_scratch.File("piped")) + "; stat -c %F /dev/stdout; ls -A /dev\n");
    EXPECT_EQ(transcript,
              kSteelNote +
                  "qel-material: export: 1 material, 1 note; into /dev/null\n"
                  "status 0\ncharacter special file 0\n" +
                  kSteelNote +
                  "qel-material: export: cannot write '/dev/full': No space left on device\n"
                  "status 2\ncharacter special file\nsymbolic link\nfull\nnull\nstdout\nurandom\n");
    // The note comes before the deck, which is written once every value is converted.
    EXPECT_EQ(ReadFile(m_scratch.File("piped")),
              kSteelNote + SteelDeck() + "qel-material: export: 1 material, 1 note; into /dev/stdout\n");
}

TEST_F(PrivateMounts, AFullFileSystemSaysSoAndLeavesNoTemporaryFile) {
    const std::string full = m_scratch.File("full");
    fs::create_directory(full);
    const std::string transcript =
        InPrivateMounts("mount -t tmpfs -o size=16k tmpfs " + Quoted(full) +
                        " || exit 1\nhead -c 1000000 /dev/zero > " + Quoted(full + "/filler") +
                        " 2>/dev/null\nprintf 'name,density,density unit\\nBrass,8500,kg/m^3\\n' | " +
                        Quoted(ToolPath()) + " import --from csv --output-dir " + Quoted(full) +
                        " 2>&1; echo \"status $?\"; ls -A " + Quoted(full) + "\n");
    EXPECT_EQ(transcript, "qel-material: import: cannot write '" + full +
                              "/Brass.json': No space left on device\n"
                              "qel-material: import: 1 material, 0 notes; not written: Brass.json\n"
                              "status 2\nfiller\n");
}

// What root may write all the same: run as an ordinary user, which a test run as root makes user 65534.
class OrdinaryUser : public SpecialFiles {
  protected:
    void SetUp() override {
        SpecialFiles::SetUp();
        if (IsSkipped() || ::geteuid() != 0) {
            return; // this test's own user is an ordinary one
        }
        if (!fs::exists(kSetpriv)) {
            GTEST_SKIP() << kSetpriv << " is not installed, so the tool cannot run as an ordinary user";
        }
        const ToolResult probe = RunAsUser({"--version"});
        if (probe.status != 0) {
            GTEST_SKIP() << "user 65534 cannot run " << ToolPath() << " (a directory of the build tree is "
                         << "closed to others?): " << probe.err;
        }
        ASSERT_EQ(::chmod(m_scratch.Path().c_str(), 0755), 0);
    }

    // So that the scratch directory can go.
    void TearDown() override {
        for (const std::string& name : m_scratch.Names()) {
            ::chmod(m_scratch.File(name).c_str(), 0755);
        }
    }

    static ToolResult RunAsUser(const std::vector<std::string>& arguments, std::string_view input = {}) {
        if (::geteuid() != 0) {
            return RunTool(arguments, input);
        }
        std::vector<std::string> command = {"--reuid=65534", "--regid=65534", "--clear-groups", ToolPath()};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return RunProgram(kSetpriv, command, input);
    }

    // A directory of the scratch directory holding a file, each with the given permission bits.
    std::string Directory(const std::string& name, mode_t mode, const std::string& file,
                          mode_t fileMode) const {
        const std::string path = m_scratch.File(name);
        fs::create_directory(path);
        WriteFile(path + "/" + file, "an older deck");
        EXPECT_EQ(::chmod((path + "/" + file).c_str(), fileMode), 0);
        EXPECT_EQ(::chmod(path.c_str(), mode), 0);
        return path;
    }

    static constexpr const char* kSetpriv = "/usr/bin/setpriv";
};

TEST_F(OrdinaryUser, AFileTheUserMayNotWriteIsAnErrorAndKept) {
    const std::string open = Directory("open", 0777, "deck.inp", 0444);
    const std::string deck = open + "/deck.inp";
    const ToolResult result = RunAsUser(Deck(deck), Steel());
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err,
              kSteelNote + "qel-material: export: cannot write '" + deck + "': Permission denied\n");
    EXPECT_EQ(ReadFile(deck), "an older deck");
    EXPECT_EQ(fs::directory_iterator(open)->path().filename(), "deck.inp");
}

TEST_F(OrdinaryUser, ADirectoryTheUserMayNotWriteSaysWhy) {
    const std::string locked = Directory("locked", 0555, "deck.inp", 0666);
    const std::string csv = "name,density,density unit\nBrass,8500,kg/m^3\n";
    const ToolResult imported = RunAsUser({"import", "--from", "csv", "--output-dir", locked}, csv);
    EXPECT_EQ(imported.status, 2);
    EXPECT_EQ(imported.err,
              "qel-material: import: cannot write '" + locked +
                  "/Brass.json': cannot create a temporary file in its directory: Permission "
                  "denied\nqel-material: import: 1 material, 0 notes; not written: Brass.json\n");
    // A file there that the user may write is still replaced through a temporary file, which cannot be made.
    const std::string deck = locked + "/deck.inp";
    const ToolResult exported = RunAsUser(Deck(deck), Steel());
    EXPECT_EQ(exported.status, 2);
    EXPECT_EQ(exported.err, kSteelNote + "qel-material: export: cannot write '" + deck +
                                "': cannot create a temporary file in its directory: Permission denied\n");
    EXPECT_EQ(ReadFile(deck), "an older deck");
}

} // namespace
} // namespace QEL::Testing
