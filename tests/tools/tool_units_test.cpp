// What the commands make of units: check's unit and value findings, show --si, write's warnings and --strict,
// and what each command does when the unit database cannot be read.
#include "scoped_environment.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QEL::Testing {
namespace {

// Runs the tool on small materials and compares its complete standard output, standard error and
// exit status with literal expectations. Document and Pair build the JSON that goes to standard
// input; each test lists its cases in a table and passes them one by one to ExpectToolCase. Three
// tests need a tool that can convert units, while the last one points the tool at a database that
// does not exist and runs in either kind of build. The expected texts are exact, so a change to a
// message, number format or order of findings shows up here.
const std::string kPerMillikelvin =
    "1000 m\xC2\xB2\xC2\xB7kg\xC2\xB7s\xE2\x81\xBB\xC2\xB3\xC2\xB7K\xE2\x81\xBB\xC2\xB9";

// The property array is flat: a type number followed by its object, so one pair takes two entries.
// The pairs are spliced in as raw text and the caller writes the commas between them, which also
// lets a case pass an object that lacks a key.
std::string Document(const std::string& pairs) {
    return R"j({"m_name":"m","m_physicalMaterialProperties2":[)j" + pairs + "]}";
}

// The value goes in unquoted, so the reader meets the number as spelled, such as 30e6. The unit is
// not escaped, so it must already be valid inside a JSON string.
std::string Pair(int type, const std::string& value, const std::string& unit) {
    return std::to_string(type) + R"j(,{"physicalMaterialValue":)j" + value +
           R"j(,"physicalMaterialUnit":")j" + unit + "\"}";
}

// Findings add an index into the flat array. Pair n, counted from 0, has its type at 2n and its
// object at 2n+1: a finding about the second pair's unit says [3], while one about the sixth
// pair's type says [10].
const std::string kAt = "m_physicalMaterialProperties2";

TEST(QelMaterialCheckUnits, UnitAndValueFindingsAtTheStoredPair) {
    // The expected texts contain converted values and parsed units, so they hold only for a tool
    // that reads units.
    QEL_SKIP_UNLESS_TOOL_READS_UNITS();
    // A case gives a description, arguments, standard input, expected output, expected error text
    // and exit status. Findings are check's output, not errors, and any of them makes the status
    // 1. Unit and value findings come in ascending type order, whatever the order of the pairs, so
    // [3] can precede [1]. The shear modulus is compared with E / (2 (1 + ratio)): 210 GPa and 0.3
    // give 80.77 GPa, so 90 GPa is 11.43% off and reported. In the first case 30e6 psi and 30%
    // give 11.54e6 psi, and 11.5e3 ksi is within 1% of that.
    const std::vector<ToolCase> cases = {
        {"units as datasheets write them, values that fit",
         {"check"},
         Document(Pair(0, "7.85", "g/cc") + "," + Pair(1, "30e6", "psi") + "," + Pair(4, "30", "%") + "," +
                  Pair(5, "11.5e3", "ksi") + "," + Pair(6, "12", "\u00b5m/(m K)") + "," +
                  Pair(9, "1", "furlongs")),
         kAt + "[10]: type 9 is outside 0 to 7; kept, but not part of the change key\n",
         "",
         1},
        {"each kind of unit finding, after the reader's findings",
         {"check"},
         Document(R"j(0,{"physicalMaterialUnit":""},)j" + Pair(1, "210", "Mpa") + "," +
                  Pair(3, "45", "W/mK")),
         kAt + "[1]: physicalMaterialValue missing; the value is 0\n" + kAt +
             "[1]: density: the unit is empty; it needs one of the dimension of kg/m^3\n" + kAt +
             "[3]: youngs-modulus: unit \"Mpa\" does not parse\n" + kAt +
             "[5]: thermal-conductivity: unit \"W/mK\" reads as " + kPerMillikelvin +
             ", not of the dimension of W/(m K)\n",
         "",
         1},
        {"a repeated type is judged as the reader stored it, at the pair that won",
         {"check"},
         Document(Pair(0, "1", "furlongs") + "," + Pair(0, "-1", "kg/m^3")),
         kAt + "[2]: type 0 again (as at [0]); this pair replaces that one whole\n" + kAt +
             "[3]: density: -1 kg/m^3 is not above zero; no material has that\n",
         "",
         1},
        {"values no material has, in SI units, in type order",
         {"check"},
         Document(Pair(7, "0", "MPa") + "," + Pair(4, "60", "%") + "," + Pair(6, "-2e-6", "1/K")),
         kAt +
             "[3]: poissons-ratio: 60 \"%\" (0.6) is outside -1 to 0.5; no stable isotropic material has "
             "that\n" +
             kAt + "[1]: yield-strength: 0 \"MPa\" (0 Pa) is not above zero; no material has that\n",
         "",
         1},
        {"a shear modulus that no isotropic material with this E and ratio has",
         {"check"},
         Document(Pair(1, "210", "GPa") + "," + Pair(4, "0.3", "") + "," + Pair(5, "90", "GPa")),
         kAt + "[5]: shear-modulus: 9e+10 Pa is 11.43% away from E / (2 (1 + \xCE\xBD)) = 8.077e+10 Pa, "
               "which an "
               "isotropic material with this youngs-modulus and poissons-ratio has\n",
         "",
         1},
        {"--no-units leaves all of that out",
         {"check", "--no-units"},
         Document(Pair(1, "210", "Mpa") + "," + Pair(3, "-45", "W/mK") + "," + Pair(7, "0", "MPa")),
         "",
         "",
         0},
        {"types outside 0 to 7 carry any unit",
         {"check"},
         Document(Pair(8, "-1", "W/mK")),
         kAt + "[0]: type 8 is outside 0 to 7; kept, but not part of the change key\n",
         "",
         1},
    };
    for (const ToolCase& c : cases) {
        ExpectToolCase(c);
    }
}

TEST(QelMaterialShowSi, ValuesInSiUnitsOrWhyNot) {
    QEL_SKIP_UNLESS_TOOL_READS_UNITS();
    // Covers the ways a conversion can end: a value, a wrong dimension, an empty unit, an unparsed
    // unit, and a type outside 0 to 7. Type 2 is left out so that the change key has an absent
    // property to show.
    const std::string document =
        Document(Pair(0, "7.85", "g/cm^3") + "," + Pair(1, "210", "GPa") + "," + Pair(3, "45", "W/mK") + "," +
                 Pair(4, "0.3", "") + "," + Pair(5, "80", "") + "," + Pair(6, "12", "\u00b5m/(m K)") + "," +
                 Pair(7, "355", "Mpa") + "," + Pair(9, "1", "x"));
    // After the name come the properties in the type order 0, 1, 4, 5, 3, 2, 6, 7. A value is
    // written after d and a unit after u with its length in bytes, so the micro sign counts as two
    // and its unit as u9. An empty unit adds nothing, as after d0.3, and the absent type 2 leaves
    // a bare p. Type 9 does not appear. The key keeps the stored values and units, not the SI
    // ones.
    const std::string changeKey =
        "u1:m;d7.85;u6:g/cm^3;d210;u3:GPa;d0.3;d80;d45;u4:W/mK;p;d12;u9:\xC2\xB5m/(m K);d355;u3:Mpa;";
    // The text form names the reason for a missing SI value (dimension, empty, unparsed), while
    // JSON has null for all three and still gives siUnit. An empty unit is fine for
    // poissons-ratio, which is dimensionless, but not for shear-modulus. Converted values are not
    // rounded for display, hence 7849.999999999999. In the last case 1e300 GPa would be 1e309 Pa,
    // beyond the range of a double, so siValue is null although the stored value is finite.
    const std::vector<ToolCase> cases = {
        {"text: a column of SI values; types outside 0 to 7 have none",
         {"show", "--si"},
         document,
         "name: \"m\"\n"
         "type  quantity              value  unit        si\n"
         "0     density               7.85   \"g/cm^3\"    7849.999999999999 kg/m^3\n"
         "1     youngs-modulus        210    \"GPa\"       2.1e+11 Pa\n"
         "3     thermal-conductivity  45     \"W/mK\"      dimension\n"
         "4     poissons-ratio        0.3    \"\"          0.3\n"
         "5     shear-modulus         80     \"\"          empty\n"
         "6     thermal-expansion     12     \"\xC2\xB5m/(m K)\"  1.2e-05 1/K\n"
         "7     yield-strength        355    \"Mpa\"       unparsed\n"
         "9     (other)               1      \"x\"\n"
         "change key: \"" +
             changeKey + "\"\n",
         "",
         0},
        {"json: siValue, null where there is none, and siUnit",
         {"show", "--json", "--si"},
         document,
         R"j({"name":"m","properties":[)j"
         R"j({"type":0,"quantity":"density","value":7.85,"unit":"g/cm^3","siValue":7849.999999999999,"siUnit":"kg/m^3"},)j"
         R"j({"type":1,"quantity":"youngs-modulus","value":210,"unit":"GPa","siValue":2.1e+11,"siUnit":"Pa"},)j"
         R"j({"type":3,"quantity":"thermal-conductivity","value":45,"unit":"W/mK","siValue":null,"siUnit":"W/(m K)"},)j"
         R"j({"type":4,"quantity":"poissons-ratio","value":0.3,"unit":"","siValue":0.3,"siUnit":"1"},)j"
         R"j({"type":5,"quantity":"shear-modulus","value":80,"unit":"","siValue":null,"siUnit":"Pa"},)j"
         "{\"type\":6,\"quantity\":\"thermal-expansion\",\"value\":12,\"unit\":\"\xC2\xB5m/(m "
         "K)\",\"siValue\":1.2e-05,\"siUnit\":\"1/K\"},"
         R"j({"type":7,"quantity":"yield-strength","value":355,"unit":"Mpa","siValue":null,"siUnit":"Pa"},)j"
         R"j({"type":9,"quantity":"(other)","value":1,"unit":"x"}],"changeKey":")j" +
             changeKey + "\"}\n",
         "",
         0},
        {"json: a value that converts to no finite number is null",
         {"show", "--json", "--si"},
         Document(Pair(1, "1e300", "GPa")),
         R"j({"name":"m","properties":[{"type":1,"quantity":"youngs-modulus","value":1e+300,"unit":"GPa","siValue":null,"siUnit":"Pa"}],)j"
         R"j("changeKey":"u1:m;p;d1e+300;u3:GPa;p;p;p;p;p;p;"})j"
         "\n",
         "",
         0},
    };
    for (const ToolCase& c : cases) {
        ExpectToolCase(c);
    }
}

TEST(QelMaterialWriteUnits, WarnsAboutUnitsThatDoNotFitAndStillWrites) {
    QEL_SKIP_UNLESS_TOOL_READS_UNITS();
    // A property is named or numbered, and its unit follows a colon; "0=7850" and "7=1:" both
    // store an empty unit. Pairs and warnings come out in ascending type order, so 3, 0, 1, 9, 7
    // is written as 0, 1, 3, 7, 9. Values are printed with up to 17 significant digits, which is
    // why 7.85 becomes 7.8499999999999996. Warnings go to standard error and leave the status at
    // 0. With --strict, wherever it stands among the arguments, one unit that does not fit empties
    // the output and makes the status 2.
    const std::vector<ToolCase> cases = {
        {"units as datasheets write them fit",
         {"write", "--property", "density=7.85:g/cm^3", "--property", "youngs-modulus=30e6:psi", "--property",
          "thermal-expansion=12:ppm/K", "--property", "poissons-ratio=0.3"},
         "",
         R"j({"m_name":"","m_physicalMaterialProperties2":[0,{"physicalMaterialValue":7.8499999999999996,"physicalMaterialUnit":"g/cm^3"},)j"
         R"j(1,{"physicalMaterialValue":30000000,"physicalMaterialUnit":"psi"},4,{"physicalMaterialValue":0.29999999999999999,"physicalMaterialUnit":""},)j"
         R"j(6,{"physicalMaterialValue":12,"physicalMaterialUnit":"ppm/K"}]})j"
         "\n",
         "",
         0},
        {"one line per unit that does not fit, in type order; other types carry any unit",
         {"write", "--property", "3=45:W/mK", "--property", "0=7850", "--property", "1=210:Mpa", "--property",
          "9=1:furlongs", "--property", "7=1:"},
         "",
         R"j({"m_name":"","m_physicalMaterialProperties2":[0,{"physicalMaterialValue":7850,"physicalMaterialUnit":""},)j"
         R"j(1,{"physicalMaterialValue":210,"physicalMaterialUnit":"Mpa"},3,{"physicalMaterialValue":45,"physicalMaterialUnit":"W/mK"},)j"
         R"j(7,{"physicalMaterialValue":1,"physicalMaterialUnit":""},9,{"physicalMaterialValue":1,"physicalMaterialUnit":"furlongs"}]})j"
         "\n",
         "qel-material: write: density: the unit is empty; it needs one of the dimension of kg/m^3\n"
         "qel-material: write: youngs-modulus: unit \"Mpa\" does not parse\n"
         "qel-material: write: thermal-conductivity: unit \"W/mK\" reads as " +
             kPerMillikelvin +
             ", not of the dimension of W/(m K)\n"
             "qel-material: write: yield-strength: the unit is empty; it needs one of the dimension of Pa\n",
         0},
        {"a value no material has is check's to report, not write's",
         {"write", "--property", "density=-1:kg/m^3"},
         "",
         R"j({"m_name":"","m_physicalMaterialProperties2":[0,{"physicalMaterialValue":-1,"physicalMaterialUnit":"kg/m^3"}]})j"
         "\n",
         "",
         0},
        {"--strict: units that fit are written",
         {"write", "--strict", "--property", "thermal-conductivity=45:W/(m K)"},
         "",
         R"j({"m_name":"","m_physicalMaterialProperties2":[3,{"physicalMaterialValue":45,"physicalMaterialUnit":"W/(m K)"}]})j"
         "\n",
         "",
         0},
        {"--strict: a unit that does not fit writes nothing",
         {"write", "--property", "thermal-conductivity=45:W/mK", "--strict"},
         "",
         "",
         "qel-material: write: thermal-conductivity: unit \"W/mK\" reads as " + kPerMillikelvin +
             ", not of the dimension of W/(m K)\n"
             "qel-material: write: --strict: 1 unit does not fit its quantity; nothing written\n",
         2},
        {"--strict: several",
         {"write", "--strict", "--property", "poissons-ratio=0.3:Pa", "--property", "specific-heat=460:J/K"},
         "",
         "",
         "qel-material: write: specific-heat: unit \"J/K\" reads as "
         "m\xC2\xB2\xC2\xB7kg\xC2\xB7s\xE2\x81\xBB\xC2\xB2\xC2\xB7K\xE2\x81\xBB\xC2\xB9, not of the "
         "dimension of "
         "J/(kg K)\n"
         "qel-material: write: poissons-ratio: unit \"Pa\" reads as "
         "m\xE2\x81\xBB\xC2\xB9\xC2\xB7kg\xC2\xB7s\xE2\x81\xBB\xC2\xB2, not dimensionless\n"
         "qel-material: write: --strict: 2 units do not fit their quantities; nothing written\n",
         2},
    };
    for (const ToolCase& c : cases) {
        ExpectToolCase(c);
    }
}

// A build without UDUNITS-2 takes the same ways, for its own reason.
TEST(QelMaterialUnits, WithoutTheUnitDatabase) {
    // The runner hands the child this process's environment, which is how the tool comes to see
    // the path. The object is named so that it lives until the last case has run.
    const ScopedEnvironment path("UDUNITS2_XML_PATH", "/nonexistent/udunits2.xml");
    // Only the reason depends on the build; outputs and statuses below are the same for both, so
    // this test needs no skip.
    const std::string problem = kToolReadsUnits ? "cannot read the unit database '/nonexistent/udunits2.xml' "
                                                  "(named by UDUNITS2_XML_PATH): No such file or directory"
                                                : "this qel-material was built without UDUNITS-2";
    // What happens depends on whether the command can do its work without units. A plain write and
    // check carry on after one notice, even with two files to check, and check's status of 1 comes
    // from the trailing text. With --strict, write refuses even a unit that would fit, because it
    // cannot confirm it, and --si has nothing to show, so these print no output and return 2. The
    // cases with --no-units or without --si expect no notice at all.
    const std::vector<ToolCase> cases = {
        {"write says so once and writes",
         {"write", "--property", "3=45:W/mK", "--property", "1=210:Mpa"},
         "",
         R"j({"m_name":"","m_physicalMaterialProperties2":[1,{"physicalMaterialValue":210,"physicalMaterialUnit":"Mpa"},)j"
         R"j(3,{"physicalMaterialValue":45,"physicalMaterialUnit":"W/mK"}]})j"
         "\n",
         "qel-material: write: units not checked: " + problem + "\n",
         0},
        {"--strict cannot be kept",
         {"write", "--strict", "--property", "3=45:W/(m K)"},
         "",
         "",
         "qel-material: write: --strict: units cannot be checked: " + problem + "\n",
         2},
        {"check says so once and reports everything else",
         {"check", ExamplePath("trailing-text.json"), ExamplePath("wrong-units.json")},
         "",
         ExamplePath("trailing-text.json") + ": byte 118: text after the document; passed over\n",
         "qel-material: check: units not checked: " + problem + "\n",
         1},
        {"check --no-units does not need the database",
         {"check", "--no-units", ExamplePath("wrong-units.json")},
         "",
         "",
         "",
         0},
        {"show --si fails",
         {"show", "--si", ExamplePath("steel.json")},
         "",
         "",
         "qel-material: show: --si: " + problem + "\n",
         2},
        {"table --si fails",
         {"table", "--si", ExamplePath("steel.json")},
         "",
         "",
         "qel-material: table: --si: " + problem + "\n",
         2},
        {"show and table without --si do not need it",
         {"show", "--json"},
         "",
         R"j({"name":"","properties":[],"changeKey":""})j"
         "\n",
         "",
         0},
    };
    for (const ToolCase& c : cases) {
        ExpectToolCase(c);
    }
}

} // namespace
} // namespace QEL::Testing
