// A folder as an operand of the commands that take several files: it stands for the files in it that the
// command reads, at any depth and in byte order of their paths, as if they were named one by one; a folder
// that holds none of them is an error for that operand, and the others are still done.
#include "support/tool_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace QEL::Testing {
namespace {

std::string Document(const std::string& name, const std::string& density, const std::string& modulus) {
    return R"j({"m_name":")j" + name + R"j(","m_physicalMaterialProperties2":[0,{"physicalMaterialValue":)j" +
           density + R"j(,"physicalMaterialUnit":"kg/m^3"},1,{"physicalMaterialValue":)j" + modulus +
           R"j(,"physicalMaterialUnit":"GPa"},4,{"physicalMaterialValue":0.3,"physicalMaterialUnit":""}]})j";
}

std::vector<std::string> Joined(std::vector<std::string> front, const std::vector<std::string>& back) {
    front.insert(front.end(), back.begin(), back.end());
    return front;
}

class Folders : public ::testing::Test {
  protected:
    void SetUp() override {
        Put("lib/b.json", Document("Steel", "7850", "210"));
        Put("lib/A.JSON", Document("Aluminium", "2700", "70"));
        Put("lib/a/c.json", Document("Glass", "2500", "70"));
        Put("lib/.hidden.json", "not a document");
        Put("lib/.git/x.json", "not a document");
        Put("lib/notes.txt", "not a document");
        Put("empty/notes.txt", "not a document");
        Put("cards/Steel.FCMat", "[General]\nName = Card steel\n[Mechanical]\nDensity = 7850 kg/m^3\n");
        Put("cards/more/rows.CSV", "name,density,density unit\nRow one,1000,kg/m^3\nRow two,2000,kg/m^3\n");
        Put("cards/readme.txt", "not a card");
        m_other = Put("other.json", Document("Copper", "8960", "117"));
    }

    std::string Put(const std::string& path, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(m_directory.File(path)).parent_path());
        WriteFile(m_directory.File(path), bytes);
        return m_directory.File(path);
    }
    std::string Path(const std::string& path) const { return m_directory.File(path); }

    // What the folder lib stands for, in byte order: 'A' before 'a', and "a/c.json" before "b.json".
    std::vector<std::string> Library() const {
        return {Path("lib/A.JSON"), Path("lib/a/c.json"), Path("lib/b.json")};
    }

    TemporaryDirectory m_directory;
    std::string m_other;
};

// Each command gives for the folder what it gives for its files named in order.
TEST_F(Folders, StandForTheirFilesInByteOrder) {
    const std::vector<std::vector<std::string>> commands = {
        {"show"}, {"show", "--json"}, {"check", "--no-units"}, {"table", "--csv"}, {"table"}};
    for (const std::vector<std::string>& command : commands) {
        SCOPED_TRACE(command.front());
        const ToolResult named = RunTool(Joined(command, Library()));
        EXPECT_EQ(named.status, 0) << named.err;
        ExpectToolRun(Joined(command, {Path("lib")}), "", named.out, named.err, named.status);
        // A separator at the folder's end is not doubled in the files' names.
        ExpectToolRun(Joined(command, {Path("lib") + "/"}), "", named.out, named.err, named.status);
    }
    EXPECT_NE(RunTool({"table", "--csv", Path("lib")}).out.find(Path("lib/a/c.json") + ",Glass,"),
              std::string::npos);
}

TEST_F(Folders, StandForTheirFilesForExportAndChart) {
    QEL_SKIP_UNLESS_TOOL_READS_UNITS();
    const std::vector<std::vector<std::string>> commands = {
        {"export", "--to", "calculix"}, {"chart", "--x", "density", "--y", "youngs-modulus"}};
    for (const std::vector<std::string>& command : commands) {
        SCOPED_TRACE(command.front());
        const ToolResult named = RunTool(Joined(command, Library()));
        EXPECT_EQ(named.status, 0) << named.err;
        EXPECT_FALSE(named.out.empty());
        ExpectToolRun(Joined(command, {Path("lib")}), "", named.out, named.err, named.status);
    }
}

// import reads the cards and CSV files of a folder, extensions in any letter case; with --from only that
// format's files.
TEST_F(Folders, StandForTheirCardsAndTablesForImport) {
    const TemporaryDirectory out;
    ExpectToolRun({"import", "--output-dir", out.Path(), Path("cards")}, "", "",
                  "qel-material: import: 3 materials, 0 notes; into " + out.Path() +
                      ": Card_steel.json, Row_one.json, Row_two.json\n",
                  0);
    EXPECT_EQ(out.Names(), (std::vector<std::string>{"Card_steel.json", "Row_one.json", "Row_two.json"}));
    const TemporaryDirectory csvOnly;
    ExpectToolRun({"import", "--from", "csv", "--output-dir", csvOnly.Path(), Path("cards")}, "", "",
                  "qel-material: import: 2 materials, 0 notes; into " + csvOnly.Path() +
                      ": Row_one.json, Row_two.json\n",
                  0);
    ExpectToolRun({"import", "--from", "fcmat", Path("lib")}, "", "",
                  "qel-material: import: folder '" + Path("lib") + "' holds no .FCMat file\n", 2);
}

// A folder that holds none of the files is an error for that operand: the others are still done, and export
// and chart write nothing, as for a file that cannot be read.
TEST_F(Folders, AFolderOfNoneIsAnErrorForThatOperand) {
    const std::string empty = Path("empty");
    const auto none = [&](const std::string& command) {
        return "qel-material: " + command + ": folder '" + empty + "' holds no .json file\n";
    };
    const ToolResult shown = RunTool({"show", empty, m_other});
    EXPECT_EQ(shown.status, 2);
    EXPECT_EQ(shown.err, none("show"));
    // As for a file that cannot be read, in its place.
    EXPECT_EQ(shown.out, RunTool({"show", Path("absent.json"), m_other}).out);
    ExpectToolRun({"table", "--csv", empty}, "", RunTool({"table", "--csv", Path("absent.json")}).out,
                  none("table"), 2);
    ExpectToolRun({"check", empty}, "", "", UnitsNotChecked("check") + none("check"), 2);
    const TemporaryDirectory out;
    ExpectToolRun({"import", "--output-dir", out.Path(), empty, Path("cards/Steel.FCMat")}, "", "",
                  "qel-material: import: folder '" + empty + "' holds no .FCMat or .csv file\n" +
                      "qel-material: import: 1 material, 0 notes; into " + out.Path() + ": Card_steel.json\n",
                  2);
    if (kToolReadsUnits) {
        ExpectToolRun({"export", "--to", "calculix", m_other, empty}, "", "",
                      none("export") + "qel-material: export: nothing written\n", 2);
        ExpectToolRun({"chart", "--x", "density", "--y", "youngs-modulus", m_other, empty}, "", "",
                      none("chart") + "qel-material: chart: a file could not be read; no SVG written\n", 2);
    }
}

} // namespace
} // namespace QEL::Testing
