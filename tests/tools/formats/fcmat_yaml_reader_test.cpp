// Reading FreeCAD 1.x cards (YAML): the eight wherever they stand in Models, the card's UUID and parent,
// metadata passing silently, notes for what no document holds, and the cards that cannot be read with where
// they stop. Every card here is written for these tests.
#include "formats/fcmat_yaml_reader.h"

#include "formats/yaml_events.h"
#include "support/known_property_matching.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QEL::Tool {
namespace {

// Runs YAML cards held in strings through ReadYamlCard, which gives either a card or a failure
// text and hands its notes to a callback. The table covers cards that can be read: name, UUID,
// parent, properties and notes. A second test covers the failures with line and column, and a
// third the check by which IsYamlCardText tells YAML from the older form. Parents are only
// reported by label and UUID, not looked up. The tests that parse YAML are skipped in a build
// without it.
struct YamlCardCase {
    std::string description;
    std::string card;
    // What the reader must settle on: \"stem\", the name passed in for the file, where General
    // gives no Name or one that is not a text.
    std::string name;
    // Empty where General has no UUID or one that is not a text; the reader does not make one up.
    std::string uuid;
    std::string parent; // "label uuid", empty for none
    // Ascending by type, with the same numbers for the same keys as in the older cards, whichever
    // model a key stands in.
    std::vector<KnownProperty> properties;
    std::vector<std::string> notes;
};

// A card as the program's library lays them out: metadata, a folded description, tags, the two models of
// the eight, a model that describes the card, and appearance.
const std::string kBronze = "---\n"
                            "# A bronze of these tests\n"
                            "General:\n"
                            "  UUID: \"5d0b3f5e-0000-4000-8000-00000000b001\"\n"
                            "  Name: \"Test Bronze CuSn8\"\n"
                            "  Author: \"Tests\"\n"
                            "  License: \"CC0\"\n"
                            "  Description: >\n"
                            "    A tin bronze, written for\n"
                            "    the tests: 8 % tin.\n"
                            "  SourceURL: \"https://example.org/1.5\"\n"
                            "  Tags:\n"
                            "    - copper alloy\n"
                            "    - '8'\n"
                            "Models:\n"
                            "  Father:\n"
                            "    UUID: '9cdda8b6-b606-4778-8f13-3934d8668e67'\n"
                            "    Father: \"Copper alloy\"\n"
                            "  MaterialStandard:\n"
                            "    UUID: '1e2c0088-904a-4537-925f-64064c07d700'\n"
                            "    KindOfMaterial: \"Solid\"\n"
                            "    MaterialNumber: \"2.1030\"\n"
                            "    StandardCode: \"1652 EN\"\n"
                            "  LinearElastic:\n"
                            "    UUID: '7b561d1d-fb9b-44f6-9da9-56a4f74d7536'\n"
                            "    Density: \"8800 kg/m^3\"\n"
                            "    PoissonRatio: '0.34'\n"
                            "    ShearModulus: \"43000 MPa\"\n"
                            "    UltimateTensileStrength: \"450 MPa\"\n"
                            "    YieldStrength: 300 MPa\n"
                            "    YoungsModulus: \"115000 MPa\"\n"
                            "  Thermal:\n"
                            "    UUID: '9959d007-a970-4ea7-bae4-3eb1b8b883c7'\n"
                            "    SpecificHeat: \"377 J/kg/K\"\n"
                            "    ThermalConductivity: \"62 W/m/K\"\n"
                            "    ThermalExpansionCoefficient: \"18.2 \xC2\xB5m/m/K\"\n"
                            "AppearanceModels:\n"
                            "  BasicRendering:\n"
                            "    UUID: 'f006c7e4-35b7-43d5-bbf9-c5d572309e6e'\n"
                            "    DiffuseColor: \"(0.7, 0.5, 0.2, 1.0)\"\n"
                            "    Shininess: \"0.6\"\n";

// Some results rest on YAML's own rules. A folded value joins its lines with a blank, so 210 and
// GPa on two lines become \"210 GPa\"; |+ keeps the line breaks at the end, and they must still
// not reach the unit. An alias stands for the whole value it points to, so *e gives ShearModulus
// the 70 GPa of YoungsModulus. With Inherits the note on missing properties is held back, since
// the parent may supply them; a parent without a UUID does not count, and the note comes.
const std::vector<YamlCardCase> kCards = {
    {"a card as the library lays them out; metadata and appearance pass silently",
     kBronze,
     "Test Bronze CuSn8",
     "5d0b3f5e-0000-4000-8000-00000000b001",
     "",
     {{0, 8800, "kg/m^3"},
      {1, 115000, "MPa"},
      {2, 377, "J/kg/K"},
      {3, 62, "W/m/K"},
      {4, 0.34, ""},
      {5, 43000, "MPa"},
      {6, 18.2, "\xC2\xB5m/m/K"},
      {7, 300, "MPa"}},
     {"keys with a number that no document property holds, not imported: \"UltimateTensileStrength\""}},
    {"a parent by its UUID; model names that vary; flow mappings; a decimal comma; comments",
     "General: {UUID: \"c1\", Name: Child}  # flow style\n"
     "Inherits:\n"
     "  Some Steel:\n"
     "    UUID: \"p1\"\n"
     "Models:\n"
     "  Linear Elastic: {UUID: '7b561d1d-fb9b-44f6-9da9-56a4f74d7536', Density: \"1200,00 kg/m^3\"}\n",
     "Child",
     "c1",
     "Some Steel p1",
     {{0, 1200, "kg/m^3"}},
     {"line 6: Density \"1200,00 kg/m^3\": the decimal comma is read as a point"}},
    {"the eight from any model, Density in a model of its own; keys in other models named",
     "General:\n  Name: Fluid\nModels:\n  Density:\n    UUID: '454661e5-265b-4320-8e6f-fcf6223ac3af'\n"
     "    Density: '998 kg/m^3'\n  Fluid:\n    UUID: '1ae66d8c-1ba1-4211-ad12-b9917573b202'\n"
     "    KinematicViscosity: \"13.59-6 m^2/s\"\n    SpecificHeat: \"4180 J/kg/K\"\n",
     "Fluid",
     "",
     "",
     {{0, 998, "kg/m^3"}, {2, 4180, "J/kg/K"}},
     {"keys with a number that no document property holds, not imported: \"KinematicViscosity\""}},
    {"direction-dependent models are named, tables are noted by name",
     "General:\n  Name: Wood\nModels:\n  OrthotropicLinearElastic:\n    UUID: 'x'\n"
     "    YoungsModulusX: \"12 GPa\"\n    YoungsModulusY: \"0.8 GPa\"\n"
     "  LinearElasticArrays:\n    UUID: 'y'\n    YoungsModulus: [[\"295 K\", \"137 GPa\"], [\"400 K\", \"130 "
     "GPa\"]]\n"
     "  Thermal2DArrays:\n    ThermalConductivity:\n      - [\"300 K\", \"0.12 W/m/K\"]\n",
     "Wood",
     "",
     "",
     {},
     {"tables of values, not imported: \"YoungsModulus\" of \"LinearElasticArrays\", \"ThermalConductivity\" "
      "of "
      "\"Thermal2DArrays\"",
      "keys with a number that no document property holds, not imported: \"YoungsModulusX\", "
      "\"YoungsModulusY\"",
      "none of the eight property keys has a value: a material without properties"}},
    {"a card that only gives a colour, without Models: a material without properties",
     "---\nGeneral:\n  UUID: \"a\"\n  Name: \"Red\"\nAppearanceModels:\n  BasicRendering:\n"
     "    DiffuseColor: \"(1.0, 0.0, 0.0, 1.0)\"\n",
     "Red",
     "a",
     "",
     {},
     {"none of the eight property keys has a value: a material without properties"}},
    {"a card that inherits everything says nothing of missing properties yet",
     "General:\n  Name: Copy\nInherits:\n  Base:\n    UUID: 'b'\n",
     "Copy",
     "",
     "Base b",
     {},
     {}},
    {"values that are not numbers, a key given in two models, a mapping where a value goes; a null is no "
     "value",
     "General:\n  Name: Odd\nModels:\n  A:\n    Density: \"n/a\"\n    YoungsModulus: \"1 GPa\"\n"
     "  B:\n    YoungsModulus: \"2 GPa\"\n    PoissonRatio: {value: 0.3}\n    ShearModulus: ~\n"
     "    SpecificHeat: \"\"\n",
     "Odd",
     "",
     "",
     {{1, 2, "GPa"}},
     {"line 9: PoissonRatio is a mapping, not a number: no property",
      "line 8: \"YoungsModulus\" given again (first on line 6): this later value counts",
      "line 5: Density \"n/a\" is not a number: no property"}},
    {"anchors and aliases: a model named twice, a value by an alias",
     "General:\n  Name: Aliased\nModels:\n  A: &elastic\n    YoungsModulus: &e \"70 GPa\"\n"
     "  B:\n    ShearModulus: *e\n",
     "Aliased",
     "",
     "",
     {{1, 70, "GPa"}, {5, 70, "GPa"}},
     {}},
    {"no name: the file's stem; CR LF line ends",
     "Models:\r\n  M:\r\n    Density: 1 kg/m^3\r\n",
     "stem",
     "",
     "",
     {{0, 1, "kg/m^3"}},
     {}},
    {"a second document and a second parent are passed over, with notes",
     "General:\n  Name: Two\nInherits:\n  First: {UUID: '1'}\n  Second: {UUID: '2'}\n---\nGeneral: {}\n",
     "Two",
     "",
     "First 1",
     {},
     {"line 5: a second parent, \"Second\": only the first, \"First\", is read",
      "line 6: a second YAML document: passed over"}},
    {"a parent without a UUID gives nothing to inherit",
     "General:\n  Name: Orphan\nInherits:\n  Lost: {}\n",
     "Orphan",
     "",
     "",
     {},
     {"line 4: parent \"Lost\" has no UUID: nothing inherited",
      "none of the eight property keys has a value: a material without properties"}},
    {"block scalars: the line break that ends a literal or folded value is no part of its unit",
     "Models:\n  M:\n    YieldStrength: |\n      235 MPa\n    YoungsModulus: >\n      210\n      GPa\n"
     "    ShearModulus: |+\n      81 GPa \n\n",
     "stem",
     "",
     "",
     {{1, 210, "GPa"}, {5, 81, "GPa"}, {7, 235, "MPa"}},
     {}},
    {"a Name or UUID in General that is not a text is passed over with a note",
     "General:\n  Name: [Listed]\n  UUID:\n    id: '1'\nModels:\n  M: {Density: 1 kg/m^3}\n",
     "stem",
     "",
     "",
     {{0, 1, "kg/m^3"}},
     {"line 2: Name is not a text: passed over", "line 3: UUID is not a text: passed over"}},
    {"names that need quoting read back as written",
     "General:\n  Name: \"a: b # c \\\"d\\\" \\n\\t\\u0001\"\n",
     "a: b # c \"d\" \n\t\x01",
     "",
     "",
     {},
     {"none of the eight property keys has a value: a material without properties"}},
};

// Without this a failed case would be shown as raw bytes; the description says which rule of the
// reader broke.
void PrintTo(const YamlCardCase& c, std::ostream* os) { *os << c.description; }

// Holds no state of its own: it only ties the cases to the test below.
class YamlCardTable : public ::testing::TestWithParam<YamlCardCase> {};

TEST_P(YamlCardTable, ReadsTheEightWhereverTheyStand) {
    // Whether YAML is built in is a constant of the build, so without it each case reports itself
    // as skipped, with the reason, and does not fail.
    if (!kBuiltWithYaml) {
        GTEST_SKIP() << kWithoutYaml;
    }
    const YamlCardCase& c = GetParam();
    // Cards in this table must also be recognised as YAML, which covers the check with longer
    // texts than its own test has. ASSERT, because reading a card taken for the older form would
    // prove nothing here.
    ASSERT_TRUE(IsYamlCardText(c.card));
    std::vector<std::string> notes;
    const YamlCardRead read =
        ReadYamlCard(c.card, "stem", [&](const std::string& note) { notes.push_back(note); });
    // read.card is dereferenced from here on, so the test has to stop if it is empty; the failure
    // text then tells where the reader gave up.
    ASSERT_TRUE(read.card) << read.failure;
    EXPECT_EQ(read.card->material.name, c.name);
    EXPECT_EQ(read.card->uuid, c.uuid);
    // Joins the two parts with a blank to match the field of the case: label \"Some Steel\" and
    // UUID \"p1\" make \"Some Steel p1\". No parent gives an empty text.
    EXPECT_EQ(read.card->parent ? read.card->parent->label + " " + read.card->parent->uuid : "", c.parent);
    EXPECT_EQ(read.card->material.properties, c.properties);
    EXPECT_EQ(notes, c.notes);
}

// The prefix Cards may also serve another fixture, since the full test name includes the fixture
// as well.
INSTANTIATE_TEST_SUITE_P(Cards, YamlCardTable, ::testing::ValuesIn(kCards),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// A card that must yield no material at all, unlike the table's cards, whose faults cost at most a
// value and a note.
struct FailureCase {
    std::string description;
    std::string card;
    // The whole text, compared exactly. Lines and columns count from 1: in \"Models:
    // [LinearElastic]\" the bracket is at column 9.
    std::string failure;
};

TEST(YamlCard, ThatCannotBeReadSaysWhereAndWhy) {
    if (!kBuiltWithYaml) {
        GTEST_SKIP() << kWithoutYaml;
    }
    const std::vector<FailureCase> cases = {
        {"invalid YAML", "General:\n  Name: \"open\nModels: {}\n",
         "line 4, column 1: found unexpected end of stream (while scanning a quoted scalar that starts on "
         "line 2)"},
        {"a top level that is a list", "- General\n- Models\n",
         "line 1, column 1: the top level is not a mapping of General, Models ..."},
        {"Models that is not a mapping", "General: {Name: x}\nModels: [LinearElastic]\n",
         "line 2, column 9: Models is not a mapping of models"},
        {"Models that is empty", "Models:\n", "line 1, column 8: Models is not a mapping of models"},
        {"hostile nesting", "Models: " + std::string(100000, '['),
         "line 1, column 40: more than 32 levels of nesting"},
        {"only a document marker", "---\n",
         "line 2, column 1: the top level is not a mapping of General, Models ..."},
    };
    // These cases have no test names of their own, so the description goes into each message, and
    // EXPECT lets the rest run after a failure.
    for (const FailureCase& c : cases) {
        // Notes are ignored: only the missing card and the failure text count here.
        const YamlCardRead read = ReadYamlCard(c.card, "stem", [](const std::string&) {});
        EXPECT_FALSE(read.card) << c.description;
        EXPECT_EQ(read.failure, c.failure) << c.description;
    }
}

// Has no skip, unlike the other tests here: telling the forms apart must work in a build without
// YAML too.
TEST(YamlCard, IsToldFromTheOldFormByItsFirstLine) {
    // Blank lines and # lines decide nothing, as both forms may start with them; the first other
    // line does. Where it has both signs, the earlier one counts: \"Name = x: y\" is the older
    // form, while General: {Name: \"A=B\"} is YAML. A semicolon comment marks the older form even
    // with a YAML-like line after it, and a text with nothing to go by is not taken for YAML.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"---\nGeneral:\n", true},
        {"\n# comment\n  \nGeneral:\n", true},
        {"General: {Name: x}\n", true},
        {"--- # a card\n", true},
        {"[General]\nName = x\n", false},
        {"; comment\nName: x\n", false},
        {"Name = x: y\n", false},
        {"General: {Name: \"A=B\"}\n", true},
        {"Name=x:y\n", false},
        {"# only a comment\n", false},
        {"", false},
        {"\r\n#c\r\nModels:\r\n", true},
    };
    for (const auto& [text, yaml] : cases) {
        EXPECT_EQ(IsYamlCardText(text), yaml) << text;
    }
}

} // namespace
} // namespace QEL::Tool
