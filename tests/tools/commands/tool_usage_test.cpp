// The tool's command line: --help and --version on stdout with status 0; every misuse and unreadable input as
// one line on stderr that names the problem, with status 2 and nothing on stdout.
#include "support/tool_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string>
#include <vector>

namespace QEL::Testing {
namespace {

// Runs the built tool with fixed argument lists and compares its exit status, standard output and
// standard error with expected text. The tests share no state: expectations sit in tables of
// cases, or are read out of one run's output and checked against another's. ListedCommands takes
// the commands from the tool's help and HelpTextsAgree asks each for its own help, so a command
// added to that list is covered without a change here; the quantities come likewise from the
// header that table prints. kToolReadsUnits and kToolReadsYaml fit the expected text to the build.
TEST(QelMaterialUsage, HelpAndVersion) {
    struct HelpCase {
        std::vector<std::string> arguments;
        std::string firstLine;
    };
    // The rows also fix when help wins: --help is honoured after other options, as in write --name
    // x --help, and ahead of an unknown one that follows it, so show --json --help --bogus ends
    // with status 0 where show --frob is an error. A changed synopsis has to be repeated here
    // character for character.
    const std::vector<HelpCase> cases = {
        {{"--help"}, "Usage: qel-material COMMAND [OPTIONS] [ARGUMENTS]"},
        {{"show", "--help"}, "Usage: qel-material show [--json] [--si] [FILE|-]..."},
        {{"show", "--json", "--help", "--bogus"}, "Usage: qel-material show [--json] [--si] [FILE|-]..."},
        {{"write", "--help"},
         "Usage: qel-material write [--strict] [--name NAME] [--property TYPE=VALUE[:UNIT]]..."},
        {{"write", "--name", "x", "--help"},
         "Usage: qel-material write [--strict] [--name NAME] [--property TYPE=VALUE[:UNIT]]..."},
        {{"normalize", "--help"}, "Usage: qel-material normalize [FILE|-]"},
        {{"check", "--help"}, "Usage: qel-material check [--no-units] [FILE|-]..."},
        {{"table", "--help"}, "Usage: qel-material table [--csv] [--si] [FILE|-]..."},
        {{"import", "--help"},
         "Usage: qel-material import [--from fcmat|csv] [--separator SEP] [--encoding "
         "utf-8|windows-1252|latin-1] [--library DIR]... [--output-dir DIR] [--force] "
         "[FILE|-]..."},
        {{"export", "--help"},
         "Usage: qel-material export --to calculix|fcmat|fcmat-yaml [--units SYSTEM] [--output FILE] "
         "[--output-dir "
         "DIR] "
         "[--force] [FILE|-]..."},
        {{"chart", "--help"},
         "Usage: qel-material chart --x QUANTITY --y QUANTITY [--guide A]... [--linear] [--title TEXT] "
         "[--output FILE] [FILE|-]..."},
    };
    for (const HelpCase& c : cases) {
        SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back());
        // Standard input holds text that is no material document, so a command that parsed it
        // before answering --help would fail the checks of status or stderr.
        const ToolResult result = RunTool(c.arguments, "not read");
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out.substr(0, result.out.find('\n')), c.firstLine);
        EXPECT_EQ(result.out.back(), '\n');
    }
    const ToolResult version = RunTool({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out,
              "qel-material " + ProjectVersion() + "\n" +
                  (kToolReadsUnits ? "" : "built without UDUNITS-2: units are not read\n") +
                  (kToolReadsYaml ? ""
                                  : "built without libyaml: FreeCAD 1.x cards (YAML) are neither "
                                    "read nor written\n"));
    EXPECT_EQ(version.err, "");
}

// The commands that convert units say in their help whether this build can: without UDUNITS-2 --si and
// --strict refuse, so the help must not describe their conversion.
TEST(QelMaterialUsage, HelpSaysWhetherUnitsAreRead) {
    for (const std::string command : {"show", "table", "write", "export"}) {
        SCOPED_TRACE(command);
        const std::string help = RunTool({command, "--help"}).out;
        // Comparing two booleans checks both directions: the notice has to be there in a build
        // without units and absent from one with them. The next line asks the reverse of the
        // phrase about the database.
        EXPECT_EQ(help.find("built without UDUNITS-2") != std::string::npos, !kToolReadsUnits);
        EXPECT_EQ(help.find("the UDUNITS-2 database") != std::string::npos, kToolReadsUnits);
    }
}

// The commands that the tool's --help lists: the first word of each line of its list that is not a summary's.
std::vector<std::string> ListedCommands(const std::string& toolHelp) {
    const std::string heading = "\nCommands:\n";
    const std::size_t start = toolHelp.find(heading);
    if (start == std::string::npos) {
        return {};
    }
    std::vector<std::string> commands;
    // An empty line, whose first character is its line feed, ends the list. Each step goes one
    // past the next line feed; the last line therefore has to end in one, as HelpAndVersion
    // expects of a help, for the step to land on size() and stop the loop.
    for (std::size_t line = start + heading.size(); line < toolHelp.size() && toolHelp[line] != '\n';
         line = toolHelp.find('\n', line) + 1) {
        // Two spaces and then something else mark a synopsis; a third space marks a summary. In "
        // check [--no-units]" the name starts at line + 2 and runs 5 characters to the next space,
        // giving "check".
        if (toolHelp.compare(line, 2, "  ") == 0 && toolHelp[line + 2] != ' ') {
            commands.push_back(toolHelp.substr(line + 2, toolHelp.find_first_of(" \n", line + 2) - line - 2));
        }
    }
    return commands;
}

// The tool's --help lists each command by the synopsis its own --help begins with, and each command's help
// lays its options out in one column, --help last.
TEST(QelMaterialUsage, HelpTextsAgree) {
    const std::string toolHelp = RunTool({"--help"}).out;
    const std::string usagePrefix = "Usage: qel-material ";
    const std::vector<std::string> commands = ListedCommands(toolHelp);
    ASSERT_FALSE(commands.empty()) << toolHelp;
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        const std::string help = RunTool({command, "--help"}).out;
        const std::string synopsis = help.substr(usagePrefix.size(), help.find('\n') - usagePrefix.size());
        const std::size_t listed = toolHelp.find("\n  " + synopsis);
        ASSERT_NE(listed, std::string::npos) << toolHelp;
        // The 3 is the length of the line feed and two spaces searched for, so this looks at the
        // character just after the synopsis. Anything but a space or a line feed there means that
        // the synopsis matched only as the beginning of a longer word.
        EXPECT_NE(std::string(" \n").find(toolHelp[listed + 3 + synopsis.size()]), std::string::npos);
        std::vector<std::size_t> helpColumns;
        std::string lastOption;
        for (std::size_t start = 0; start < help.size(); start = help.find('\n', start) + 1) {
            const std::string line = help.substr(start, help.find('\n', start) - start);
            if (line.rfind("  --", 0) == 0) {
                // Three spaces in a row separate an option from its description; the two leading
                // spaces and the single one in "--name NAME" are too few to match. An option so
                // long that it leaves no such gap fails here and ends the test.
                const std::size_t gap = line.find("   ");
                ASSERT_NE(gap, std::string::npos) << line;
                helpColumns.push_back(line.find_first_not_of(' ', gap));
                lastOption = line.substr(2, line.find(' ', 2) - 2);
            }
        }
        ASSERT_FALSE(helpColumns.empty());
        EXPECT_EQ(std::count(helpColumns.begin(), helpColumns.end(), helpColumns.front()),
                  static_cast<std::ptrdiff_t>(helpColumns.size()))
            << help;
        EXPECT_EQ(lastOption, "--help");
    }
}

// The helps that list the quantities list those that table has columns for, all of them.
TEST(QelMaterialUsage, HelpNamesTheTablesQuantities) {
    // An empty object is a document without properties, so the output is wanted for its header
    // row. A quantity added to the table is then demanded of the helps below without a change
    // here.
    const std::string header = RunTool({"table", "--csv"}, "{}").out;
    std::vector<std::string> quantities;
    // The header row ends in a carriage return, which also closes its last column in place of a
    // comma. For "file,name,density" with the carriage return at 17, start goes 0, 5, 10 and then
    // 18, which is past it and ends the loop.
    for (std::size_t start = 0; start < header.find('\r');) {
        const std::size_t end = header.find_first_of(",\r", start);
        const std::string column = header.substr(start, end - start);
        if (column != "file" && column != "name" && column.find(' ') == std::string::npos) {
            quantities.push_back(column);
        }
        start = end + 1;
    }
    ASSERT_FALSE(quantities.empty()) << header;
    // A name as a word of its own: "density" alone, not within "density unit" or "densitymore".
    const auto names = [](const std::string& text, const std::string& word) {
        for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
            const char after = at + word.size() < text.size() ? text[at + word.size()] : ' ';
            // isspace is defined only for EOF and the values of an unsigned char, so a char that
            // may be negative, such as a byte of UTF-8 text, has to be cast first. A hit at
            // position 0 does not count.
            if (at > 0 && std::isspace(static_cast<unsigned char>(text[at - 1])) &&
                (after == ',' || after == ' ' || after == '\n')) {
                return true;
            }
        }
        return false;
    };
    for (const std::string command : {"chart", "write"}) {
        const std::string help = RunTool({command, "--help"}).out;
        for (const std::string& quantity : quantities) {
            EXPECT_TRUE(names(help, quantity)) << command << ": " << quantity << "\n" << help;
        }
    }
}

TEST(QelMaterialUsage, ErrorsAreOneLineWithStatusTwo) {
    struct ErrorCase {
        std::string description;
        std::vector<std::string> arguments;
        std::string message; // all of stderr after "qel-material: ", without the line feed
    };
    const std::string missingFile = ExamplesDir() + "/no-such-file.json";
    // Errors found before a command is known end in a hint at --help; once it is known, its name
    // leads the message instead. 2147483648 is one above the largest signed 32-bit number. A
    // double ends near 1.797e308, so 1e400 and -1.8e308 are out of range, which is told apart from
    // inf and nan, which are not finite, and from text such as 1.5x, which is not a number. The
    // last row has its line feed turned into '?', which keeps the message on one line.
    const std::vector<ErrorCase> cases = {
        {"no command", {}, "missing command; try 'qel-material --help'"},
        {"an unknown command", {"frobnicate"}, "unknown command 'frobnicate'; try 'qel-material --help'"},
        {"an unknown option before the command",
         {"--frob"},
         "unknown option '--frob'; try 'qel-material --help'"},
        {"an unknown option of show", {"show", "--frob"}, "show: unknown option '--frob'"},
        {"--json is show's alone", {"normalize", "--json"}, "normalize: unknown option '--json'"},
        {"an unknown option of check", {"check", "-x"}, "check: unknown option '-x'"},
        {"two files for normalize",
         {"normalize", "a", "b"},
         "normalize: takes one FILE at most, got also 'b'"},
        {"--si is show's and table's", {"check", "--si"}, "check: unknown option '--si'"},
        {"--no-units is check's", {"show", "--no-units"}, "show: unknown option '--no-units'"},
        {"a file that does not exist",
         {"show", missingFile},
         "show: cannot open '" + missingFile + "': No such file or directory"},
        {"the same for normalize",
         {"normalize", missingFile},
         "normalize: cannot open '" + missingFile + "': No such file or directory"},
        {"a directory where one file is read",
         {"normalize", ExamplesDir()},
         "normalize: cannot read '" + ExamplesDir() + "': Is a directory"},
        {"a folder without documents",
         {"check", "--no-units", ExamplesDir() + "/freecad"},
         "check: folder '" + ExamplesDir() + "/freecad' holds no .json file"},
        {"a name without its value", {"write", "--name"}, "write: option --name needs a value"},
        {"a property without its value", {"write", "--property"}, "write: option --property needs a value"},
        {"an operand to write", {"write", "stray"}, "write: unexpected argument 'stray'"},
        {"an unknown option of write", {"write", "--unit=x"}, "write: unknown option '--unit=x'"},
        {"a property without '='",
         {"write", "--property", "7850"},
         "write: --property '7850': expected TYPE=VALUE[:UNIT]"},
        {"an unknown quantity",
         {"write", "--property", "weight=1"},
         "write: --property 'weight=1': type 'weight' is neither a 32-bit whole number nor a quantity name"},
        {"a type beyond 32 bits",
         {"write", "--property", "2147483648=1"},
         "write: --property '2147483648=1': type '2147483648' is neither a 32-bit whole number nor a "
         "quantity name"},
        {"a type with a sign that from_chars refuses",
         {"write", "--property", "+1=1"},
         "write: --property '+1=1': type '+1' is neither a 32-bit whole number nor a quantity name"},
        {"an empty type",
         {"write", "--property", "=1"},
         "write: --property '=1': type '' is neither a 32-bit whole number nor a quantity name"},
        {"a value that is not a number",
         {"write", "--property", "0=abc:kg"},
         "write: --property '0=abc:kg': value 'abc' is not a number"},
        {"an empty value",
         {"write", "--property", "0=:kg"},
         "write: --property '0=:kg': value '' is not a number"},
        {"a value with text after the number",
         {"write", "--property", "0=1.5x"},
         "write: --property '0=1.5x': value '1.5x' is not a number"},
        {"a decimal comma",
         {"write", "--property", "0=1,5"},
         "write: --property '0=1,5': value '1,5' is not a number"},
        {"white space around the value",
         {"write", "--property", "0= 1"},
         "write: --property '0= 1': value ' 1' is not a number"},
        {"an infinite value",
         {"write", "--property", "0=inf"},
         "write: --property '0=inf': value 'inf' is not finite"},
        {"a NaN",
         {"write", "--property", "density=nan:kg"},
         "write: --property 'density=nan:kg': value 'nan' is not finite"},
        {"a value beyond the range of a double",
         {"write", "--property", "0=1e400"},
         "write: --property '0=1e400': value '1e400' is out of the range of a double"},
        {"the same below the lowest double",
         {"write", "--property", "youngs-modulus=-1.8e308:Pa"},
         "write: --property 'youngs-modulus=-1.8e308:Pa': value '-1.8e308' is out of the range of a double"},
        {"an unknown option of table", {"table", "--json"}, "table: unknown option '--json'"},
        {"a control byte in an argument stays on one line",
         {"nope\nnext"},
         "unknown command 'nope?next'; try 'qel-material --help'"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.description);
        // The program name and the closing line feed are added here, so a message in the table
        // must carry neither.
        ExpectToolRun(c.arguments, {}, "", "qel-material: " + c.message + "\n", 2);
    }
}

// "--" ends the options, so that a file whose name begins with '-' can be read; "-" alone is standard input.
TEST(QelMaterialUsage, DoubleDashEndsTheOptions) {
    // After "--" the text --json is a file name, which the failure to open it shows. The test
    // relies on there being no file of that name in the tool's working directory.
    const ToolResult dashFile = RunTool({"show", "--", "--json"});
    EXPECT_EQ(dashFile.status, 2);
    EXPECT_EQ(dashFile.err, "qel-material: show: cannot open '--json': No such file or directory\n");
    // A lone '-' keeps its meaning after "--": taken as a file name, it could not give the name
    // "x" back. The output gains the property list that the input lacks.
    const ToolResult stdinAfterDashes = RunTool({"normalize", "--", "-"}, R"j({"m_name":"x"})j");
    EXPECT_EQ(stdinAfterDashes.status, 0);
    EXPECT_EQ(stdinAfterDashes.out, R"j({"m_name":"x","m_physicalMaterialProperties2":[]})j"
                                    "\n");
}

} // namespace
} // namespace QEL::Testing
