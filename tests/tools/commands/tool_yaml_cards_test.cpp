// FreeCAD 1.x cards (YAML) through the built tool: import of both forms told apart by content, parents from
// the run and from --library, the notes of inheritance, cards that cannot be read, export --to fcmat-yaml,
// and the round trips by SI value. Every card here is written for these tests.
#include "support/tool_runner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace QEL::Testing {
namespace {

// Feeds FreeCAD material cards to the built tool and compares documents, messages, exit status and
// written files with expected text. YamlCard puts a card together from a name, a UUID, a parent's
// UUID and model text; an empty parent or models argument leaves that section out. Document and
// Property spell the JSON expected from a card, or the input of an export. The fixture's Input
// saves such text in a temporary directory and returns the path, which goes both into the
// arguments and into the messages expected.
std::string YamlCard(const std::string& name, const std::string& uuid, const std::string& parent,
                     const std::string& models) {
    std::string card =
        "---\n# a card of these tests\nGeneral:\n  UUID: \"" + uuid + "\"\n  Name: \"" + name + "\"\n";
    if (!parent.empty()) {
        card += "Inherits:\n  The parent:\n    UUID: \"" + parent + "\"\n";
    }
    return card + (models.empty() ? "" : "Models:\n" + models);
}

const std::string kElastic = "  LinearElastic:\n    UUID: '7b561d1d-fb9b-44f6-9da9-56a4f74d7536'\n";
// Opens a model whose values the caller appends, indented by four spaces to fall inside it. An
// exported card is compared with this same text further down, so its indentation and single quotes
// have to match what the tool writes.
const std::string kThermal = "  Thermal:\n    UUID: '9959d007-a970-4ea7-bae4-3eb1b8b883c7'\n";

const std::string kUuidA = "0aaaaaaa-0000-4000-8000-000000000001";
const std::string kUuidB = "0bbbbbbb-0000-4000-8000-000000000002";
const std::string kUuidC = "0ccccccc-0000-4000-8000-000000000003";

// The name goes in unescaped, so a caller whose name has quotes must pass it already escaped for
// JSON, as the round trip does. properties is the inside of the list: empty, or results of
// Property joined by commas.
std::string Document(const std::string& name, const std::string& properties) {
    return R"({"m_name":")" + name + R"(","m_physicalMaterialProperties2":[)" + properties + "]}\n";
}

// One property takes two entries of the flat list, its type number and then an object. The value
// is passed as text, so a test fixes the very digits printed, such as 7.9000000000000004 for 7.9.
std::string Property(int type, const std::string& value, const std::string& unit) {
    return std::to_string(type) + R"(,{"physicalMaterialValue":)" + value + R"(,"physicalMaterialUnit":")" +
           unit + "\"}";
}

class YamlCards : public ::testing::Test {
  protected:
    void SetUp() override { QEL_SKIP_UNLESS_TOOL_READS_YAML(); }

    std::string Input(const std::string& name, const std::string& bytes) const {
        WriteFile(m_inputs.File(name), bytes);
        return m_inputs.File(name);
    }

    TemporaryDirectory m_inputs;
    TemporaryDirectory m_library;
};

TEST_F(YamlCards, ImportWithTheirValuesUnitsAndNotes) {
    // The 14 in the expected note counts lines of this card: five of YamlCard's opening, Models,
    // then eight more down to the expansion coefficient. A line added to that opening or to a
    // model constant moves it.
    const std::string card = Input(
        "Bronze.FCMat", YamlCard("Bronze", kUuidA, "",
                                 kElastic +
                                     "    Density: \"8800 kg/m^3\"\n    YoungsModulus: '115 GPa'\n"
                                     "    UltimateTensileStrength: \"450 MPa\"\n" +
                                     kThermal + "    ThermalExpansionCoefficient: \"18,2 \xC2\xB5m/m/K\"\n"));
    ExpectToolRun(
        {"import", card}, "",
        Document("Bronze", Property(0, "8800", "kg/m^3") + "," + Property(1, "115", "GPa") + "," +
                               Property(6, "18.199999999999999", "\xC2\xB5m/m/K")),
        "qel-material: import: " + card +
            ": line 14: ThermalExpansionCoefficient \"18,2 \xC2\xB5m/m/K\": the decimal comma is read as a "
            "point\n"
            "qel-material: import: " +
            card +
            ": keys with a number that no document property holds, not imported: "
            "\"UltimateTensileStrength\"\n",
        1);
    // The same from standard input with --from fcmat, saved as UTF-16 with CR LF by a Windows editor.
    std::string utf16 = "\xFF\xFE";
    for (const char c :
         std::string("General:\r\n  Name: W\r\nModels:\r\n  M:\r\n    Density: 1 kg/m^3\r\n")) {
        utf16 += c;
        // The mark FF FE announces little-endian order, where the low byte comes first: 'G'
        // becomes 47 00. A zero high byte is right for ASCII only, so the card in this loop has to
        // stay ASCII.
        utf16 += '\0';
    }
    ExpectToolRun({"import", "--from", "fcmat"}, utf16, Document("W", Property(0, "1", "kg/m^3")), "", 0);
}

TEST_F(YamlCards, InheritFromTheRunAndFromLibraries) {
    const std::string grandparent = YamlCard("Grandparent", kUuidC, "",
                                             kThermal + "    ThermalConductivity: \"45 W/m/K\"\n" + kElastic +
                                                 "    Density: \"7850 kg/m^3\"\n    PoissonRatio: \"0.3\"\n");
    const std::string parent = YamlCard("Parent", kUuidB, kUuidC, kElastic + "    Density: \"7.9 g/cm^3\"\n");
    const std::string child = Input(
        "Child.FCMat", YamlCard("Child", kUuidA, kUuidB, kElastic + "    YoungsModulus: \"200 GPa\"\n"));
    // Each value comes from the nearest card that has it: 200 GPa from the child, 7.9 g/cm^3 from
    // the parent in place of the grandparent's 7850 kg/m^3, 45 W/m/K and 0.3 from the grandparent.
    const std::string expected = Document(
        "Child", Property(0, "7.9000000000000004", "g/cm^3") + "," + Property(1, "200", "GPa") + "," +
                     Property(3, "45", "W/m/K") + "," + Property(4, "0.29999999999999999", ""));
    // A chain of three in the run, the child first.
    const std::string parentFile = Input("Parent.FCMat", parent);
    const std::string grandparentFile = Input("Grandparent.FCMat", grandparent);
    TemporaryDirectory out;
    const ToolResult run =
        RunTool({"import", "--output-dir", out.Path(), child, parentFile, grandparentFile});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFile(out.File("Child.json")), expected);

    // The parents in a library: found at any depth, by UUID, whatever their file names.
    TemporaryDirectory library;
    std::filesystem::create_directories(library.File("metals/steel"));
    WriteFile(library.File("metals/steel/p.FCMAT"), parent);
    WriteFile(library.File("g.fcmat"), grandparent);
    // An old card and one that is not valid YAML share the library, yet stderr is expected to be
    // empty: neither is the parent sought, so neither raises a note. A broken file that does hold
    // the sought UUID is tested further down.
    WriteFile(library.File("old.FCMat"), "[General]\nName = Old\n");
    WriteFile(library.File("broken.FCMat"), "General: [\n");
    ExpectToolRun({"import", "--library", library.Path(), child}, "", expected, "", 0);

    // Without them, a note naming the parent.
    ExpectToolRun({"import", child}, "", Document("Child", Property(1, "200", "GPa")),
                  "qel-material: import: " + child + ": parent \"The parent\" (UUID " + kUuidB +
                      "): neither among the cards read nor in a library; nothing inherited from it\n",
                  1);
}

TEST_F(YamlCards, SayWhatInheritanceCouldNotDo) {
    const std::string child = Input("Child.FCMat", YamlCard("Child", kUuidA, kUuidB, ""));
    // The child has no values of its own but inherits this density before the chain returns to it,
    // which is why only the two notes of the cycle are expected and none of a material without
    // properties.
    const std::string inCycle =
        Input("B.FCMat", YamlCard("B", kUuidB, kUuidA, kElastic + "    Density: \"1 kg/m^3\"\n"));
    ExpectToolCase({"a cycle: each card keeps what the chain gave it",
                    {"import", "--output-dir", m_library.Path(), child, inCycle},
                    "",
                    "",
                    "qel-material: import: " + child + ": a cycle of parents: \"Child\" (" + child +
                        ") inherits from \"B\" (" + inCycle + ") inherits from \"Child\" (" + child +
                        "); inherited only up to there\n"
                        "qel-material: import: " +
                        inCycle + ": a cycle of parents: \"B\" (" + inCycle + ") inherits from \"Child\" (" +
                        child + ") inherits from \"B\" (" + inCycle +
                        "); inherited only up to there\n"
                        "qel-material: import: 2 materials, 2 notes; into " +
                        m_library.Path() + ": Child.json, B.json\n",
                    1});
    TemporaryDirectory library;
    // The two densities tell which card was taken: 1 from a.FCMat, 2 from b.FCMat.
    WriteFile(library.File("a.FCMat"),
              YamlCard("First", kUuidB, "", kElastic + "    Density: \"1 kg/m^3\"\n"));
    WriteFile(library.File("b.FCMat"),
              YamlCard("Second", kUuidB, "", kElastic + "    Density: \"2 kg/m^3\"\n"));
    ExpectToolCase({"two library cards of one UUID: the first in byte order counts, and both are named",
                    {"import", "--library", library.Path(), child},
                    "",
                    Document("Child", Property(0, "1", "kg/m^3")),
                    "qel-material: import: " + child + ": parent \"The parent\" (UUID " + kUuidB +
                        ") is in both " + library.File("a.FCMat") + " and " + library.File("b.FCMat") +
                        ": the first is the parent\n",
                    1});
    TemporaryDirectory own;
    // This file arrives by two spellings of its path and through the library, and must not raise
    // the note about two cards of one UUID. Both arguments still give a material, the second as
    // P-2.json. The cycle case left a Child.json in the output directory, hence --force.
    WriteFile(own.File("P.FCMat"), YamlCard("P", kUuidB, "", kElastic + "    Density: \"3 kg/m^3\"\n"));
    ExpectToolCase({"one file given twice, and again in a library, is one card of its UUID",
                    {"import", "--library", own.Path(), "--output-dir", m_library.Path(), "--force", child,
                     own.File("P.FCMat"), own.Path() + "/./P.FCMat"},
                    "",
                    "",
                    "qel-material: import: 3 materials, 0 notes; into " + m_library.Path() +
                        ": P.json, P-2.json, Child.json\n",
                    0});
    TemporaryDirectory broken;
    // The bracket is left open after the UUID has been given, so the file can be named as the
    // parent sought although it cannot be read. The child then has no value from anywhere, which
    // brings the second note; its document is still printed, with an empty list.
    WriteFile(broken.File("p.FCMat"), "General:\n  UUID: \"" + kUuidB + "\"\n  Name: [\n");
    ExpectToolCase(
        {"a library card that cannot be read, named as the parent sought",
         {"import", "--library", broken.Path(), child},
         "",
         Document("Child", ""),
         "qel-material: import: " + child + ": parent \"The parent\" (UUID " + kUuidB +
             "): " + broken.File("p.FCMat") +
             " cannot be read: line 4, column 1: did not find expected node content (while parsing a "
             "flow node that starts on line 4); nothing inherited from it\n"
             "qel-material: import: " +
             child +
             ": none of the eight property keys has a value, in the card or its parents: a material "
             "without properties\n",
         1});
}

TEST_F(YamlCards, ThatCannotBeReadAreErrorsAndTheOthersAreStillDone) {
    std::string laughs =
        "General: {Name: lol}\nModels:\n  a: &a [lol, lol, lol, lol, lol, lol, lol, lol, lol, lol]\n";
    // Each of b to j is a list of ten aliases of the level before, starting from the ten words of
    // a: fully expanded, j alone would hold 10 to the power of 10 words.
    for (char level = 'b'; level <= 'j'; ++level) {
        laughs += std::string("  ") + level + ": &" + level + " [";
        for (int i = 0; i < 10; ++i) {
            laughs += std::string(i == 0 ? "*" : ", *") + static_cast<char>(level - 1);
        }
        laughs += "]\n";
    }
    const std::string good =
        Input("Good.FCMat", YamlCard("Good", kUuidA, "", kElastic + "    Density: \"1 kg/m^3\"\n"));
    const std::string invalid = Input("Invalid.FCMat", "General:\n  Name: \"Steel\n  UUID: x\nModels: {}\n");
    const std::string list = Input("List.FCMat", "---\n- General\n");
    // "Models: " fills 8 columns, so the first bracket stands in column 9 and the 32nd in column
    // 40. With the outer mapping as one level, that bracket opens the 33rd, one more than allowed.
    const std::string deep = Input("Deep.FCMat", "Models: " + std::string(100000, '['));
    // An alias counts together with those inside it, so b, c and d cost 10, 110 and 1110, which
    // makes 1230. Each *d in e costs 1111 more: seven bring the count to 9007, and the eighth, in
    // column 10 + 7 * 4 = 38, passes 10 000.
    const std::string bomb = Input("Laughs.FCMat", laughs);
    TemporaryDirectory out;
    ExpectToolRun(
        {"import", "--output-dir", out.Path(), invalid, list, good, deep, bomb}, "", "",
        "qel-material: import: " + invalid +
            ": line 5, column 1: found unexpected end of stream (while scanning a quoted scalar that "
            "starts on line 2): no material\n"
            "qel-material: import: " +
            list +
            ": line 2, column 1: the top level is not a mapping of "
            "General, Models ...: no material\n"
            "qel-material: import: " +
            deep +
            ": line 1, column 40: more than 32 levels of nesting: no "
            "material\n"
            "qel-material: import: " +
            bomb +
            ": line 7, column 38: more than 10 000 aliases expanded: no "
            "material\n"
            "qel-material: import: 1 material, 0 notes; into " +
            out.Path() + ": Good.json\n",
        2);
}

TEST_F(YamlCards, ExportAsTheProgramsOwnCardsWithUuidsFromTheirNames) {
    const std::string steel = Input(
        "steel.json", Document("Steel", Property(0, "7850", "kg/m^3") + "," + Property(6, "12e-6", "1/K")));
    const std::string again = Input("again.json", Document("Steel", Property(4, "0.3", "")));
    const std::string nothing = Input("nothing.json", Document("Steel", ""));
    TemporaryDirectory out;
    // A note leaves the status of export at 0, where import ends with 1.
    ExpectToolRun({"export", "--to", "fcmat-yaml", "--output-dir", out.Path(), steel, again, nothing}, "", "",
                  "qel-material: export: " + nothing +
                      ": no property that a card holds\n"
                      "qel-material: export: 3 materials, 1 note; into " +
                      out.Path() + ": Steel.FCMat, Steel-2.FCMat, Steel-3.FCMat\n",
                  0);
    EXPECT_EQ(ReadFile(out.File("Steel.FCMat")),
              "---\n# exported by qel-material\nGeneral:\n  UUID: \"b5b0c056-4119-5938-a850-8500898c6cf8\"\n"
              "  Name: \"Steel\"\nModels:\n  Density:\n    UUID: '454661e5-265b-4320-8e6f-fcf6223ac3af'\n"
              "    Density: \"7850 kg/m^3\"\n" +
                  kThermal + "    ThermalExpansionCoefficient: \"12 \xC2\xB5m/m/K\"\n");
    // again.json has the name of steel.json but other properties. Exported alone, it gets the UUID
    // that steel.json got above, which shows that the contents do not enter into it.
    const ToolResult second = RunTool({"export", "--to", "fcmat-yaml", again});
    const std::string secondCard = ReadFile(out.File("Steel-2.FCMat"));
    EXPECT_NE(secondCard.find("UUID: \""), std::string::npos);
    EXPECT_EQ(secondCard.find("b5b0c056-4119-5938-a850-8500898c6cf8"), std::string::npos); // from "Steel#2"
    EXPECT_NE(second.out.find("b5b0c056-4119-5938-a850-8500898c6cf8"), std::string::npos); // alone: "Steel"
    EXPECT_NE(ReadFile(out.File("Steel-3.FCMat")).find("Models: {}\n"), std::string::npos);
}

void ExpectSameSiValues(const std::string& before, const std::string& after) {
    const std::vector<double> a = ShownSiValues(before);
    const std::vector<double> b = ShownSiValues(after);
    ASSERT_EQ(a.size(), b.size()) << before << after;
    ASSERT_FALSE(a.empty());
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The tolerance is relative and the comparison strict, so it suits nonzero values: for
        // 4430 the two may differ by less than 4.43e-11.
        EXPECT_LT(std::abs(a[i] - b[i]), 1e-14 * std::abs(a[i])) << i << before << after;
    }
}

// The card's document, exported as a YAML card and imported again.
std::string ThroughYaml(const std::string& document) {
    const ToolResult card = RunTool({"export", "--to", "fcmat-yaml"}, document);
    // EXPECT and not ASSERT, since a failing ASSERT returns without a value and this function
    // returns a string. Status 0 is asked of both steps, so a note on the way back fails the round
    // trip too.
    EXPECT_EQ(card.status, 0) << card.err;
    const ToolResult back = RunTool({"import", "--from", "fcmat"}, card.out);
    EXPECT_EQ(back.status, 0) << back.err;
    return back.out;
}

TEST_F(YamlCards, RoundTripBySiValue) {
    QEL_SKIP_UNLESS_TOOL_READS_UNITS();
    // A YAML card, and an old card, through import, export and import again.
    const std::string yaml = YamlCard(
        "Ti", kUuidA, "",
        kElastic +
            "    Density: \"4.43 g/cm^3\"\n    YoungsModulus: \"113.8 GPa\"\n"
            "    PoissonRatio: \"0.342\"\n    ShearModulus: \"44 GPa\"\n    YieldStrength: \"880 MPa\"\n" +
            kThermal +
            "    SpecificHeat: \"0.526 J/g/K\"\n    ThermalConductivity: \"6.7 W/m/K\"\n"
            "    ThermalExpansionCoefficient: \"8.6e-6 1/K\"\n");
    for (const std::string& card : {yaml, ReadFile(ExamplePath("freecad/TitaniumTi6Al4V.FCMat"))}) {
        const ToolResult imported = RunTool({"import", "--from", "fcmat"}, card);
        // The first import may end with 1, as a card can hold keys that no document property
        // takes. The comparison starts from the imported document, so what was left out there does
        // not count as lost.
        ASSERT_LE(imported.status, 1) << imported.err;
        ExpectSameSiValues(imported.out, ThroughYaml(imported.out));
    }
    // Documents whose units are FreeCAD's, of at most 15 digits, come back as they were.
    const std::string document =
        Document("Steel: \\\"S235\\\" # 1",
                 Property(0, "7850", "kg/m^3") + "," + Property(1, "210000", "MPa") + "," +
                     Property(2, "470", "J/kg/K") + "," + Property(3, "45", "W/m/K") + "," +
                     Property(4, "0.29999999999999999", "") + "," + Property(5, "80769.2307692308", "MPa") +
                     "," + Property(6, "12", "\xC2\xB5m/m/K") + "," + Property(7, "235", "MPa"));
    // Both sides pass through normalize so that the spelling of numbers and the layout do not
    // decide the comparison. The name holds a colon, quotes and " #", which mean something in
    // unquoted YAML, so its return also tests how the exported name is quoted.
    EXPECT_EQ(RunTool({"normalize"}, ThroughYaml(document)).out, RunTool({"normalize"}, document).out);
}

// The README's example: a FreeCAD 1.x card of the examples, its parent in a library, checked and exported.
TEST_F(YamlCards, TheExampleCardGoesToTheSolver) {
    QEL_SKIP_UNLESS_TOOL_READS_UNITS();
    const std::string card = ExamplesDir() + "/freecad-1.x/CopperC11000.FCMat";
    const ToolResult imported =
        RunTool({"import", "--library", ExamplesDir() + "/freecad-1.x/library", card});
    EXPECT_EQ(imported.status, 1);
    EXPECT_EQ(
        imported.err,
        "qel-material: import: " + card +
            ": tables of values, not imported: \"ThermalConductivity\" of \"ThermalConductivityArrays\"\n"
            "qel-material: import: " +
            card +
            ": keys with a number that no document property holds, not imported: "
            "\"UltimateTensileStrength\"\n");
    const std::string copper = Input("copper.json", imported.out);
    ExpectToolRun({"check", copper}, "", "", "", 0);
    const ToolResult deck = RunTool({"export", "--to", "calculix", "--units", "mm-t-s", copper});
    EXPECT_EQ(deck.status, 0) << deck.err;
    // The deck's first line is cut off before comparing. With mm, t and s a stress is in MPa, so a
    // modulus of 115 GPa is 115000; 8940 kg/m^3 is 8.94e-9 t/mm^3; 385 J/kg/K is 3.85e8
    // mm^2/s^2/K; a conductivity of 391 W/m/K keeps its number, as the factors of 1000 for mass
    // and length cancel.
    EXPECT_EQ(deck.out.substr(deck.out.find('\n') + 1),
              "*MATERIAL, NAME=Copper_C11000\n*ELASTIC\n115000, 0.31\n*DENSITY\n8.94e-9\n*EXPANSION\n1.7e-5\n"
              "*CONDUCTIVITY\n391\n*SPECIFIC HEAT\n3.85e8\n*PLASTIC\n69, 0\n");
    const ToolResult alone = RunTool({"import", card});
    EXPECT_NE(
        alone.err.find("parent \"Copper\" (UUID 3c1f0b9e-6f0e-4a52-9d8e-2d1a7c6b5e01): neither among the "
                       "cards read nor in a library"),
        std::string::npos)
        << alone.err;
}

TEST(YamlCardsWithoutLibyaml, AreRefusedWithAMessage) {
    if (kToolReadsYaml) {
        GTEST_SKIP() << "this qel-material reads YAML cards";
    }
    ExpectToolRun(
        {"import", "--from", "fcmat"}, "General:\n  Name: x\n", "",
        "qel-material: import: -: this qel-material was built without YAML cards (libyaml): no material\n",
        2);
    // The input is an empty document that other commands accept, so the refusal comes from the
    // format asked for and not from what is read.
    ExpectToolRun({"export", "--to", "fcmat-yaml"}, "{}", "",
                  "qel-material: export: --to fcmat-yaml: this qel-material was built without YAML cards "
                  "(libyaml)\n",
                  2);
    // Old cards are read as ever.
    const ToolResult old =
        RunTool({"import", "--from", "fcmat"}, "[General]\nName = x\nDensity = 1 kg/m^3\n");
    EXPECT_EQ(old.status, 0) << old.err;
}

} // namespace
} // namespace QEL::Testing
