// Output file names (safe everywhere, unique without letter case, never leaving the directory) and writing
// into a directory through a temporary file: kept unless replacing, nothing left beside the documents.
#include "cli/output_files.h"
#include "platform/system_text.h"
#include "text/output_names.h"

#include "support/tool_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace QEL::Tool {
namespace {

namespace fs = std::filesystem;

struct NameCase {
    std::string name;
    std::string stem;
    std::string file;
};

// Shown in the test's listing: a long name cut, so that CTest's columns stay readable.
void PrintTo(const NameCase& c, std::ostream* os) {
    constexpr std::size_t kShown = 24;
    const std::string name = c.name.size() > kShown ? c.name.substr(0, kShown) + "..." : c.name;
    *os << '"' << name << "\" from \"" << c.stem << '"';
}

const std::vector<NameCase> kNames = {
    {"Steel S235", "lib", "Steel_S235.json"},
    {"Stahl \xC3\xBC \xE9\x8B\xBC \xF0\x9F\x98\x80", "", "Stahl______.json"}, // one '_' per character
    {"bad\xFF\xFE utf", "", "bad___utf.json"},
    {"../../x", "", "_._.._x.json"},
    // Neither hidden nor taken for an option where a shell's * puts it.
    {"../../etc/passwd", "", "_._.._etc_passwd.json"},
    {".hidden", "", "_hidden.json"},
    {"-rf", "", "_rf.json"},
    {"--help", "", "_-help.json"},
    {"", ".profile", "_profile.json"},
    {"", "-", "_.json"},
    {"a.-b", "", "a.-b.json"},
    {"/etc/x", "", "_etc_x.json"},
    {"C:\\x", "", "C__x.json"},
    {"..", "", "__.json"},
    {".", "", "_.json"},
    {"", "Card-Stem", "Card-Stem.json"},
    {"", "..", "__.json"},
    {"", "", "material.json"},
    {"CON", "", "CON_.json"},
    {"nul.txt", "", "nul_.txt.json"},
    {"Com7", "", "Com7_.json"},
    {"LPT0.a.b", "", "LPT0_.a.b.json"},
    {"CONSOLE", "", "CONSOLE.json"},
    {"COM10", "", "COM10.json"},
    {std::string(300, 'a'), "", std::string(95, 'a') + ".json"},
};

class SafeName : public ::testing::TestWithParam<NameCase> {};

TEST_P(SafeName, IsTheNameMadeSafe) {
    OutputFileNames names(".json");
    EXPECT_EQ(names.Next(GetParam().name, GetParam().stem), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(Names, SafeName, ::testing::ValuesIn(kNames));

TEST(OutputFileNames, CollisionsWithoutLetterCaseAreNumberedWithinTheLimit) {
    OutputFileNames names(".json");
    EXPECT_EQ(names.Next("Steel", ""), "Steel.json");
    EXPECT_EQ(names.Next("STEEL", ""), "STEEL-2.json");
    EXPECT_EQ(names.Next("steel", ""), "steel-3.json");
    EXPECT_EQ(names.Next("Steel-2", ""), "Steel-2-2.json"); // "Steel-2" is taken by the second
    EXPECT_EQ(names.Next("St\xC3\xA9"
                         "el",
                         ""),
              "St_el.json");
    EXPECT_EQ(names.Next("St\xC3\xA8"
                         "el",
                         ""),
              "St_el-2.json");
    const std::string longName(150, 'L');
    EXPECT_EQ(names.Next(longName, ""), std::string(95, 'L') + ".json");
    const std::string second = names.Next(longName, "");
    EXPECT_EQ(second, std::string(93, 'L') + "-2.json");
    EXPECT_LE(second.size(), kMaxOutputNameBytes);
}

// A library's rows without names all take the file's stem: each gets the next free number, however many
// there are; a number that a name took already is passed over, and a long stem is cut further as the numbers
// grow longer.
TEST(OutputFileNames, ManyMaterialsOfOneStemAreNumberedInTurn) {
    OutputFileNames names(".json");
    EXPECT_EQ(names.Next("lib-3", ""), "lib-3.json");
    EXPECT_EQ(names.Next("", "lib"), "lib.json");
    EXPECT_EQ(names.Next("", "lib"), "lib-2.json");
    EXPECT_EQ(names.Next("LIB-4", ""), "LIB-4.json");
    for (unsigned number = 5; number <= 100000; ++number) {
        ASSERT_EQ(names.Next("", "lib"), "lib-" + std::to_string(number) + ".json");
    }
    const std::string longName(150, 'L');
    EXPECT_EQ(names.Next(longName, ""), std::string(95, 'L') + ".json");
    for (unsigned number = 2; number <= 1000; ++number) {
        const std::string digits = std::to_string(number);
        ASSERT_EQ(names.Next(longName, ""), std::string(94 - digits.size(), 'L') + "-" + digits + ".json");
    }
}

TEST(FileStem, DropsDirectoriesAndTheLastExtension) {
    EXPECT_EQ(FileStem("lib/Steel.FCMat"), "Steel");
    EXPECT_EQ(FileStem("C:\\lib\\a.b.csv"), "a.b");
    EXPECT_EQ(FileStem(".hidden"), ".hidden");
    EXPECT_EQ(FileStem("plain"), "plain");
}

class DirectoryWrite : public ::testing::Test {
  protected:
    void SetUp() override { fs::create_directories(m_root / "dir"); }

    std::string Dir() const { return (m_root / "dir").string(); }

    static std::string Contents(const fs::path& path) {
        std::ifstream stream(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(stream), {});
    }

    // Everything under the root, so that a file beside the directory or a temporary one left behind shows.
    std::vector<std::string> Tree() const {
        std::vector<std::string> entries;
        for (const auto& entry : fs::recursive_directory_iterator(m_root)) {
            entries.push_back(fs::relative(entry.path(), m_root).generic_string());
        }
        std::sort(entries.begin(), entries.end());
        return entries;
    }

    // A folder of its own for each run, so that runs of the suite at the same time (several builds or trees)
    // never meet in it.
    Testing::TemporaryDirectory m_temporary;
    fs::path m_root = Utf8Path(m_temporary.Path());
};

TEST_F(DirectoryWrite, WritesKeepsAndReplaces) {
    const FileWrite first = WriteIntoDirectory(Dir(), "a.json", "one", false);
    EXPECT_EQ(first.outcome, WriteOutcome::Written) << first.problem;
    const FileWrite kept = WriteIntoDirectory(Dir(), "a.json", "two", false);
    EXPECT_EQ(kept.outcome, WriteOutcome::Kept);
    EXPECT_NE(kept.problem.find("a.json' exists; kept"), std::string::npos) << kept.problem;
    EXPECT_EQ(Contents(m_root / "dir" / "a.json"), "one");
    const FileWrite replaced = WriteIntoDirectory(Dir(), "a.json", "three", true);
    EXPECT_EQ(replaced.outcome, WriteOutcome::Written) << replaced.problem;
    EXPECT_EQ(Contents(m_root / "dir" / "a.json"), "three");
    // The same bytes again are no conflict, with or without replacing.
    EXPECT_EQ(WriteIntoDirectory(Dir(), "a.json", "three", false).outcome, WriteOutcome::Unchanged);
    EXPECT_EQ(WriteIntoDirectory(Dir(), "a.json", "three", true).outcome, WriteOutcome::Unchanged);
    EXPECT_EQ(WriteIntoDirectory(Dir(), "a.json", "thre", true).outcome, WriteOutcome::Written);
    EXPECT_EQ(Contents(m_root / "dir" / "a.json"), "thre");
    // A UTF-8 name reaches the file system as such (as UTF-16 on Windows).
    const std::string utf8 = "\xE9\x8B\xBC-steel.json";
    EXPECT_EQ(WriteIntoDirectory(Dir(), utf8, "x", false).outcome, WriteOutcome::Written);
    EXPECT_TRUE(fs::exists(m_root / "dir" / fs::path(u8"\u92fc-steel.json")));
    EXPECT_EQ(Tree(), (std::vector<std::string>{"dir", "dir/a.json", "dir/\xE9\x8B\xBC-steel.json"}));
}

TEST_F(DirectoryWrite, NothingLandsOutsideTheDirectory) {
    for (const std::string name : {"../x", "..", ".", "/etc/x", "C:\\x", "sub/x", "a\\b", "C:x", ""}) {
        const FileWrite write = WriteIntoDirectory(Dir(), name, "bad", true);
        EXPECT_EQ(write.outcome, WriteOutcome::Failed) << name;
    }
    // The names that OutputFileNames gives for the same texts are written inside.
    OutputFileNames names(".json");
    for (const std::string name : {"../x", "..", "/etc/x", "C:\\x"}) {
        EXPECT_EQ(WriteIntoDirectory(Dir(), names.Next(name, ""), "ok", false).outcome,
                  WriteOutcome::Written);
    }
    EXPECT_EQ(Tree(), (std::vector<std::string>{"dir", "dir/C__x.json", "dir/_._x.json", "dir/__.json",
                                                "dir/_etc_x.json"}));
}

TEST_F(DirectoryWrite, AFailedWriteLeavesNothing) {
    const FileWrite missing = WriteIntoDirectory((m_root / "absent").string(), "a.json", "x", false);
    EXPECT_EQ(missing.outcome, WriteOutcome::Failed);
    fs::create_directory(m_root / "dir" / "taken.json"); // a directory where the file should go
    EXPECT_EQ(WriteIntoDirectory(Dir(), "taken.json", "x", true).outcome, WriteOutcome::Failed);
    EXPECT_EQ(Tree(), (std::vector<std::string>{"dir", "dir/taken.json"}));
}

TEST_F(DirectoryWrite, ReplacingAFileByItsPath) {
    const std::string path = (m_root / "deck.inp").string();
    EXPECT_EQ(WriteOutputFile(path, "old").outcome, WriteOutcome::Written);
    EXPECT_EQ(WriteOutputFile(path, "new").outcome, WriteOutcome::Written);
    EXPECT_EQ(Contents(path), "new");
    EXPECT_EQ(WriteOutputFile(path, "new").outcome, WriteOutcome::Unchanged);
    EXPECT_EQ(WriteOutputFile((m_root / "absent" / "deck.inp").string(), "x").outcome, WriteOutcome::Failed);
    EXPECT_EQ(Tree(), (std::vector<std::string>{"deck.inp", "dir"}));
}

// A name as long as the file system takes (255 bytes; of two-byte characters, which a cut must not split) is
// written as > writes it, though a temporary name of all its bytes and more would be too long.
TEST_F(DirectoryWrite, ANameAsLongAsTheFileSystemTakes) {
    std::string twoByteCharacters;
    for (int i = 0; i < 127; ++i) {
        twoByteCharacters += "\xC3\xA9";
    }
    for (const std::string& name : {std::string(255, 'a'), twoByteCharacters + "x"}) {
        const std::string path = m_root.string() + "/" + name; // UTF-8, as the tool's names are
        const FileWrite first = WriteOutputFile(path, "old");
        EXPECT_EQ(first.outcome, WriteOutcome::Written) << first.problem;
        const FileWrite replaced = WriteOutputFile(path, "new");
        EXPECT_EQ(replaced.outcome, WriteOutcome::Written) << replaced.problem;
        EXPECT_EQ(WriteOutputFile(path, "new").outcome, WriteOutcome::Unchanged);
        fs::remove(m_root / fs::path(std::u8string(name.begin(), name.end())));
    }
    EXPECT_EQ(Tree(), (std::vector<std::string>{"dir"}));
}

// The summary of a library's files names twenty of each kind and counts the rest; each file kept is said on
// a line of its own as it happens.
TEST_F(DirectoryWrite, TheSummaryNamesTwentyFilesOfEachKind) {
    OutputArguments arguments;
    arguments.outputDirectory = Dir();
    DirectoryOutput output("import", arguments);
    std::string written;
    std::string kept;
    std::string keptLines;
    for (int i = 1; i <= 50; ++i) {
        const std::string name = std::to_string(i) + ".json";
        if (i % 2 == 0) {
            WriteIntoDirectory(Dir(), name, "mine", false);
            kept += i > 40 ? "" : (i == 2 ? "" : ", ") + name;
            keptLines += "qel-material: import: '" + (m_root / "dir" / name).string() + "' exists; kept\n";
        } else {
            written += i > 40 ? "" : (i == 1 ? "" : ", ") + name;
        }
        output.Write(name, "x");
    }
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(output.Finish(50, 1));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "qel-material: import: 50 materials, 1 note; into " +
                                                            Dir() + ": " + written +
                                                            " and 5 more; kept: " + kept + " and 5 more\n");
}

} // namespace
} // namespace QEL::Tool
