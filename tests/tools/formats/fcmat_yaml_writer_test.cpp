// Writing FreeCAD 1.x cards: the layout of the program's own library, and names of every kind read back
// exactly by the card reader.
#include "formats/fcmat_yaml_writer.h"

#include "formats/fcmat_yaml_reader.h"
#include "formats/yaml_events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QEL::Tool {
namespace {

// Checks the card writer in two ways: whole cards are compared character by character with the
// expected layout, and cards with awkward names are read back through ReadYamlCard. Converted
// builds the input for both, setting only the listed types, so that a test can leave out a
// quantity and see its key or model disappear. The last test pins the UUID that is derived from a
// name.
ConvertedMaterial Converted(std::string name, std::vector<std::pair<int, double>> values) {
    ConvertedMaterial material{std::move(name), "file.json", {}, false};
    for (const auto& [type, value] : values) {
        // The type is the index into values, so a case may only use types that exist there.
        material.values[static_cast<std::size_t>(type)] = value;
    }
    return material;
}

struct LayoutCase {
    std::string description;
    ConvertedMaterial material;
    std::string card;
};

TEST(FcmatYamlCard, IsLaidOutAsTheProgramsLibrary) {
    if (!kBuiltWithYaml) {
        GTEST_SKIP() << kWithoutYaml;
    }
    // Shared by all four cards. The UUID is written as it is passed in, so a plain \"u\" will do.
    const std::string start = "---\n# exported by qel-material\nGeneral:\n  UUID: \"u\"\n";
    // Density moves with its company: alone it gets a Density model, with other mechanical values
    // it goes into LinearElastic. Keys within a model stand in alphabetical order, not by type.
    const std::vector<LayoutCase> cases = {
        {"all eight: the mechanical five in LinearElastic, the thermal three in Thermal",
         Converted(
             "Steel",
             {{0, 7850}, {1, 210000}, {2, 470}, {3, 45}, {4, 0.3}, {5, 80769.2307692308}, {6, 12}, {7, 355}}),
         start + "  Name: \"Steel\"\nModels:\n  LinearElastic:\n"
                 "    UUID: '7b561d1d-fb9b-44f6-9da9-56a4f74d7536'\n"
                 "    Density: \"7850 kg/m^3\"\n    PoissonRatio: \"0.3\"\n    ShearModulus: "
                 "\"80769.2307692308 MPa\"\n"
                 "    YieldStrength: \"355 MPa\"\n    YoungsModulus: \"210000 MPa\"\n"
                 "  Thermal:\n    UUID: '9959d007-a970-4ea7-bae4-3eb1b8b883c7'\n"
                 "    SpecificHeat: \"470 J/kg/K\"\n    ThermalConductivity: \"45 W/m/K\"\n"
                 "    ThermalExpansionCoefficient: \"12 \xC2\xB5m/m/K\"\n"},
        {"density alone: a Density model of its own", Converted("Water", {{0, 998}}),
         start + "  Name: \"Water\"\nModels:\n  Density:\n    UUID: '454661e5-265b-4320-8e6f-fcf6223ac3af'\n"
                 "    Density: \"998 kg/m^3\"\n"},
        {"one modulus is enough for LinearElastic", Converted("P", {{4, 0.5}}),
         start +
             "  Name: \"P\"\nModels:\n  LinearElastic:\n    UUID: '7b561d1d-fb9b-44f6-9da9-56a4f74d7536'\n"
             "    PoissonRatio: \"0.5\"\n"},
        {"nothing: an empty Models", Converted("Nothing", {}), start + "  Name: \"Nothing\"\nModels: {}\n"},
    };
    for (const LayoutCase& c : cases) {
        EXPECT_EQ(FcmatYamlCard(c.material, "u"), c.card) << c.description;
    }
}

TEST(FcmatYamlCard, WritesEveryNameSoThatItReadsBackExactly) {
    if (!kBuiltWithYaml) {
        GTEST_SKIP() << kWithoutYaml;
    }
    // Three dangers are mixed here: signs that YAML gives a meaning, plain words it would take for
    // a null, number or boolean, and characters it cannot hold raw or would fold, such as line
    // breaks. The length 31 counts the NUL and the four characters after it.
    const std::vector<std::string> names = {
        "Steel: S235 # note",
        "\"quoted\" and 'single'",
        "- leading dash",
        "*not an alias",
        "&not an anchor",
        "? key",
        "line\nbreak\r\nand more",
        std::string("controls \x01\x1f\x7f tab\t and NUL \0 end", 31),
        " blanks around ",
        "",
        "~",
        "null",
        "123",
        "yes",
        "Stahl Gro\xC3\x9F \xC2\xB5 \xE2\x80\xA8 line separator \xE2\x80\xAE bidi \xEF\xBB\xBF bom "
        "\xEF\xBF\xBE "
        "nonchar \xC2\x85 next line",
        "%YAML 1.1",
        "--- document",
        "... end",
        "{flow}, [list]",
        "@reserved `too`",
        "!tag",
        "|literal",
        ">folded",
        "back\\slash",
        std::string(5000, 'x') + " long",
    };
    for (const std::string& name : names) {
        // One value, Density, is enough to keep the reader from noting a material without
        // properties.
        const std::string card = FcmatYamlCard(Converted(name, {{0, 1}}), FcmatYamlUuid(name));
        std::vector<std::string> notes;
        const YamlCardRead read =
            ReadYamlCard(card, "stem", [&](const std::string& note) { notes.push_back(note); });
        // Stops at the first card that cannot be read, since the checks below dereference it.
        ASSERT_TRUE(read.card) << card << read.failure;
        EXPECT_EQ(read.card->material.name, name.empty() ? "stem" : name)
            << card; // as an old card's empty Name
        EXPECT_EQ(read.card->uuid, FcmatYamlUuid(name));
        EXPECT_EQ(read.card->material.properties.size(), 1u) << card;
        // No notes at all: the reader took the card exactly as written.
        EXPECT_EQ(notes, std::vector<std::string>{}) << card;
    }
}

TEST(FcmatYamlUuid, IsNameBasedAndTheSameOnEveryRun) {
    // The third group starts with 5, the version for UUIDs made from a name by SHA-1. Cards name
    // their parent by UUID, so a change in how it is derived would break the link to cards
    // exported before.
    EXPECT_EQ(FcmatYamlUuid("Steel"), "b5b0c056-4119-5938-a850-8500898c6cf8");
    EXPECT_NE(FcmatYamlUuid("Steel#2"), FcmatYamlUuid("Steel"));
}

} // namespace
} // namespace QEL::Tool
