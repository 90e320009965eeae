// What the commands make of units: write's warnings and --strict, and what each command does when the unit
// database cannot be read.
#include "scoped_environment.h"
#include "tool_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QEL::Testing {
namespace {

struct RunCase {
    std::string description;
    std::vector<std::string> arguments;
    std::string out;
    std::string err;
    int status;
};

void ExpectRun(const RunCase& c) {
    SCOPED_TRACE(c.description);
    const ToolResult result = RunTool(c.arguments);
    ASSERT_FALSE(result.timedOut);
    ASSERT_EQ(result.signal, 0);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.status, c.status);
}

const std::string kPerMillikelvin =
    "1000 m\xC2\xB2\xC2\xB7kg\xC2\xB7s\xE2\x81\xBB\xC2\xB3\xC2\xB7K\xE2\x81\xBB\xC2\xB9";

TEST(QelMaterialWriteUnits, WarnsAboutUnitsThatDoNotFitAndStillWrites) {
    const std::vector<RunCase> cases = {
        {"units as datasheets write them fit",
         {"write", "--property", "density=7.85:g/cm^3", "--property", "youngs-modulus=30e6:psi", "--property",
          "thermal-expansion=12:ppm/K", "--property", "poissons-ratio=0.3"},
         R"j({"m_name":"","m_physicalMaterialProperties2":[0,{"physicalMaterialValue":7.8499999999999996,"physicalMaterialUnit":"g/cm^3"},)j"
         R"j(1,{"physicalMaterialValue":30000000,"physicalMaterialUnit":"psi"},4,{"physicalMaterialValue":0.29999999999999999,"physicalMaterialUnit":""},)j"
         R"j(6,{"physicalMaterialValue":12,"physicalMaterialUnit":"ppm/K"}]})j"
         "\n",
         "",
         0},
        {"one line per unit that does not fit, in type order; other types carry any unit",
         {"write", "--property", "3=45:W/mK", "--property", "0=7850", "--property", "1=210:Mpa", "--property",
          "9=1:furlongs", "--property", "7=1:"},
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
         R"j({"m_name":"","m_physicalMaterialProperties2":[0,{"physicalMaterialValue":-1,"physicalMaterialUnit":"kg/m^3"}]})j"
         "\n",
         "",
         0},
        {"--strict: units that fit are written",
         {"write", "--strict", "--property", "thermal-conductivity=45:W/(m K)"},
         R"j({"m_name":"","m_physicalMaterialProperties2":[3,{"physicalMaterialValue":45,"physicalMaterialUnit":"W/(m K)"}]})j"
         "\n",
         "",
         0},
        {"--strict: a unit that does not fit writes nothing",
         {"write", "--property", "thermal-conductivity=45:W/mK", "--strict"},
         "",
         "qel-material: write: thermal-conductivity: unit \"W/mK\" reads as " + kPerMillikelvin +
             ", not of the dimension of W/(m K)\n"
             "qel-material: write: --strict: 1 unit does not fit its quantity; nothing written\n",
         2},
        {"--strict: several",
         {"write", "--strict", "--property", "poissons-ratio=0.3:Pa", "--property", "specific-heat=460:J/K"},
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
    for (const RunCase& c : cases) {
        ExpectRun(c);
    }
}

TEST(QelMaterialWriteUnits, WithoutTheUnitDatabase) {
    const ScopedEnvironment path("UDUNITS2_XML_PATH", "/nonexistent/udunits2.xml");
    const std::string problem = "cannot read the unit database '/nonexistent/udunits2.xml' (named by "
                                "UDUNITS2_XML_PATH): No such file or directory";
    const std::vector<RunCase> cases = {
        {"write says so once and writes",
         {"write", "--property", "3=45:W/mK", "--property", "1=210:Mpa"},
         R"j({"m_name":"","m_physicalMaterialProperties2":[1,{"physicalMaterialValue":210,"physicalMaterialUnit":"Mpa"},)j"
         R"j(3,{"physicalMaterialValue":45,"physicalMaterialUnit":"W/mK"}]})j"
         "\n",
         "qel-material: write: units not checked: " + problem + "\n",
         0},
        {"--strict cannot be kept",
         {"write", "--strict", "--property", "3=45:W/(m K)"},
         "",
         "qel-material: write: --strict: units cannot be checked: " + problem + "\n",
         2},
    };
    for (const RunCase& c : cases) {
        ExpectRun(c);
    }
}

} // namespace
} // namespace QEL::Testing
