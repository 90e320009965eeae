// What a folder stands for: its files of the given extensions in any letter case, at any depth, in byte order
// of their paths; names that start with '.' passed over; a link to a file read, a link to a folder not
// entered.
#include "cli/folder_files.h"
#include "platform/system_text.h"

#include "support/tool_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace QEL::Tool {
namespace {

namespace fs = std::filesystem;

class Folder : public ::testing::Test {
  protected:
    // A file at a path below the root, its folders made; the path is UTF-8.
    void Add(std::string_view path) const {
        const fs::path file = m_root / Utf8Path(path);
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "{}";
    }
    std::string Root() const { return Utf8Name(m_root); }

    static constexpr std::string_view kJson[] = {".json"};

    // A folder of its own for each run, so that runs of the suite at the same time (several builds or trees)
    // never meet in it.
    Testing::TemporaryDirectory m_temporary;
    fs::path m_root = Utf8Path(m_temporary.Path());
};

TEST_F(Folder, StandsForItsFilesAtAnyDepthInByteOrder) {
    for (const std::string_view path :
         {"lib/b.json", "lib/A.JSON", "lib/a-b.json", "lib/sub/c.Json", "lib/sub/deeper/d.json",
          "lib/\xC3\x84.json", "lib/folder.json/g.json", "lib/notes.txt", "lib/x.json.bak", "lib/json",
          "lib/.hidden.json", "lib/.git/e.json", "lib/sub/.cache/f.json"}) {
        Add(path);
    }
    fs::create_directories(m_root / "lib" / "empty");
    const std::string lib = Root() + "/lib";
    const std::vector<std::string> expected = {
        lib + "/A.JSON",     lib + "/a-b.json",          lib + "/b.json",        lib + "/folder.json/g.json",
        lib + "/sub/c.Json", lib + "/sub/deeper/d.json", lib + "/\xC3\x84.json",
    };
    const FolderFiles found = FilesInFolder(lib, kJson);
    EXPECT_EQ(found.files, expected);
    EXPECT_TRUE(found.unreadable.empty());
    // A separator at the end of the folder's name is not doubled.
    EXPECT_EQ(FilesInFolder(lib + "/", kJson).files, expected);
    // Several extensions, each in any letter case.
    Add("cards/steel.fcmat");
    Add("cards/Table.CSV");
    Add("cards/doc.json");
    constexpr std::string_view kImported[] = {".FCMat", ".csv"};
    EXPECT_EQ(FilesInFolder(Root() + "/cards", kImported).files,
              (std::vector<std::string>{Root() + "/cards/Table.CSV", Root() + "/cards/steel.fcmat"}));
    // A folder of none of them stands for nothing; one that cannot be listed says why.
    EXPECT_TRUE(FilesInFolder(lib + "/empty", kJson).files.empty());
    const FolderFiles absent = FilesInFolder(Root() + "/absent", kJson);
    EXPECT_TRUE(absent.files.empty());
    ASSERT_EQ(absent.unreadable.size(), 1u);
    EXPECT_EQ(absent.unreadable.front().rfind("'" + Root() + "/absent': ", 0), 0u)
        << absent.unreadable.front();
}

TEST_F(Folder, ALinkToAFileIsReadAndOneToAFolderIsNotEntered) {
    Add("outside/linked.json");
    Add("lib/own.json");
    std::error_code error;
    fs::create_symlink(m_root / "outside" / "linked.json", m_root / "lib" / "file-link.json", error);
    if (error) {
        GTEST_SKIP() << "no symbolic links here: " << error.message();
    }
    fs::create_directory_symlink(m_root / "outside", m_root / "lib" / "folder-link", error);
    ASSERT_FALSE(error) << error.message();
    // A link back to the folder itself would make a loop if it were entered.
    fs::create_directory_symlink(m_root / "lib", m_root / "lib" / "loop", error);
    ASSERT_FALSE(error) << error.message();
    fs::create_symlink(m_root / "absent.json", m_root / "lib" / "dangling.json", error);
    ASSERT_FALSE(error) << error.message();
    const std::string lib = Root() + "/lib";
    EXPECT_EQ(FilesInFolder(lib, kJson).files,
              (std::vector<std::string>{lib + "/file-link.json", lib + "/own.json"}));
}

} // namespace
} // namespace QEL::Tool
