// The exported deck in the real solver: a material's block put into small models with closed-form answers, in
// every unit system, each run in a folder of its own. What the solver reports, turned back into SI units,
// must give the document's own values to 1e-5 (its .dat output carries 7 significant digits).
#include "support/child_process.h"
#include "support/unit_database_fixture.h"

#include "formats/material_export.h"
#include "numbers/rounded_numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace QEL::Tool {
namespace {

namespace fs = std::filesystem;
using Types = MaterialExtensionData::PhysicalMaterialExtensionData2;

constexpr double kTolerance = 1e-5;
constexpr double kSide = 0.01;       // m, the cube's edge
constexpr double kGravity = 9.80665; // m/s^2

// Stored in units that the export must convert in every system.
const std::string kDocument =
    R"doc({"m_name":"Steel, rolled","m_physicalMaterialProperties2":[)doc"
    R"doc(0,{"physicalMaterialValue":7.85,"physicalMaterialUnit":"g/cm^3"},)doc"
    R"doc(1,{"physicalMaterialValue":210,"physicalMaterialUnit":"GPa"},)doc"
    R"doc(2,{"physicalMaterialValue":0.11,"physicalMaterialUnit":"BTU/(lb degF)"},)doc"
    R"doc(3,{"physicalMaterialValue":45,"physicalMaterialUnit":"W/(m K)"},)doc"
    R"doc(4,{"physicalMaterialValue":0.29,"physicalMaterialUnit":""},)doc"
    R"doc(6,{"physicalMaterialValue":6.5,"physicalMaterialUnit":"1e-6/degF"},)doc"
    R"doc(7,{"physicalMaterialValue":36,"physicalMaterialUnit":"ksi"}]})doc";

std::string Number(double value) { return FormatRounded(value); }

std::string ReadFile(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), {});
}

// The rows of numbers under the last heading of the .dat file that contains heading.
std::vector<std::vector<double>> DatRows(const std::string& dat, const std::string& heading) {
    const std::size_t at = dat.rfind(heading);
    EXPECT_NE(at, std::string::npos) << heading << " in\n" << dat;
    std::vector<std::vector<double>> rows;
    if (at == std::string::npos) {
        return rows;
    }
    std::istringstream lines(dat.substr(dat.find('\n', at) + 1));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find_first_not_of(" \r") == std::string::npos) {
            if (rows.empty()) {
                continue;
            }
            break;
        }
        std::istringstream fields(line);
        std::vector<double> row;
        for (double value = 0; fields >> value;) {
            row.push_back(value);
        }
        rows.push_back(row);
    }
    return rows;
}

class Solver : public UnitDatabaseFixture, public ::testing::WithParamInterface<std::string> {
  protected:
    void SetUp() override {
        UnitDatabaseFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        if (std::string(QEL_CCX).empty()) {
            GTEST_SKIP() << "no ccx (Debian: calculix-ccx) here, so the decks are not run";
        }
        m_system = FindUnitSystem(GetParam());
        m_length = Factor("m", m_system->length);
        m_force = Factor("N", m_system->force);
        m_time = Factor("s", m_system->time);
        m_temperature = Factor("K", m_system->temperature);
        m_power = Factor("W", m_system->power);
        const Material material = MaterialOf(kDocument);
        for (const KnownProperty& property : material.properties) {
            m_si[static_cast<std::size_t>(property.type)] =
                s_si->Read(property.type, property.value, property.unit).siValue;
        }
        UseMaterialNamed(material.name);
    }

    // The exported block of the document's material under that name, and the section that uses it.
    void UseMaterialNamed(const std::string& name) {
        ExportMaterial material = {"steel.json", MaterialOf(kDocument)};
        material.material.name = name;
        const ExportResult result = Exporter(*s_si).ToCalculix({material}, *m_system);
        ASSERT_TRUE(result.refusals.empty());
        m_block = result.outputs.front().text;
        const std::size_t at = m_block.find("*MATERIAL, NAME=") + 16;
        m_section =
            "*SOLID SECTION, ELSET=EALL, MATERIAL=" + m_block.substr(at, m_block.find('\n', at) - at) + "\n";
    }

    static double Factor(const std::string& from, std::string_view to) {
        const Unit source = s_database->Parse(from);
        const Unit target = s_database->Parse(to);
        return Convert(*ConverterBetween(*source, *target), 1.0);
    }

    double Si(int type) const { return m_si[static_cast<std::size_t>(type)]; }

    // A column of cubes of edge kSide standing on z = 0, in the system's lengths, with node sets for its
    // faces: NX0, NX1, NY0, NZ0 (the bottom), NTOP. Element sets EALL and ETOP (the top cube).
    std::string Mesh(int cubes) const {
        const double a = kSide * m_length;
        std::string mesh = "*NODE, NSET=NALL\n";
        const double corners[4][2] = {{0, 0}, {a, 0}, {a, a}, {0, a}};
        for (int level = 0; level <= cubes; ++level) {
            for (int corner = 0; corner < 4; ++corner) {
                mesh += std::to_string(level * 4 + corner + 1) + ", " + Number(corners[corner][0]) + ", " +
                        Number(corners[corner][1]) + ", " + Number(level * a) + "\n";
            }
        }
        mesh += "*ELEMENT, TYPE=C3D8, ELSET=EALL\n";
        for (int cube = 0; cube < cubes; ++cube) {
            std::string nodes;
            for (int k = 1; k <= 8; ++k) {
                nodes += ", " + std::to_string(cube * 4 + k);
            }
            mesh += std::to_string(cube + 1) + nodes + "\n";
        }
        mesh += "*ELSET, ELSET=ETOP\n" + std::to_string(cubes) + "\n";
        const auto set = [&](const std::string& name, const std::vector<int>& corners) {
            std::string line;
            for (int level = 0; level <= cubes; ++level) {
                for (const int corner : corners) {
                    line += (line.empty() ? "" : ", ") + std::to_string(level * 4 + corner);
                }
            }
            mesh += "*NSET, NSET=" + name + "\n" + line + "\n";
        };
        set("NX0", {1, 4});
        set("NX1", {2, 3});
        set("NY0", {1, 2});
        mesh += "*NSET, NSET=NZ0\n1, 2, 3, 4\n";
        const int top = cubes * 4;
        mesh += "*NSET, NSET=NTOP\n" + std::to_string(top + 1) + ", " + std::to_string(top + 2) + ", " +
                std::to_string(top + 3) + ", " + std::to_string(top + 4) + "\n";
        return mesh;
    }

    // Symmetry planes x = 0, y = 0, z = 0: the cube may stretch and contract freely.
    static std::string Symmetry() { return "*BOUNDARY\nNX0, 1, 1\nNY0, 2, 2\nNZ0, 3, 3\n"; }

    // Runs the deck in a folder of its own (the solver writes beside its input and into its working folder),
    // one for each run so that builds testing at the same time never meet in it, kept where the run failed,
    // and gives its .dat file.
    std::string Run(const std::string& model, const std::string& deck) const {
        const fs::path folder = fs::temp_directory_path() / ("qel-ccx-" + GetParam() + "-" + model + "-" +
                                                             std::to_string(std::random_device()()));
        fs::create_directories(folder);
        std::ofstream(folder / "job.inp", std::ios::binary) << deck;
        const Testing::ChildEnd end = Testing::RunChild(
            "/bin/sh", {"-c", "cd '" + folder.string() + "' && exec '" + std::string(QEL_CCX) + "' -i job"},
            "/dev/null", (folder / "out.txt").string(), (folder / "err.txt").string(),
            std::chrono::seconds(60));
        EXPECT_EQ(end.status, 0) << ReadFile(folder / "out.txt") << ReadFile(folder / "err.txt");
        const std::string out = ReadFile(folder / "out.txt");
        EXPECT_EQ(out.find("*ERROR"), std::string::npos) << out;
        std::string dat = ReadFile(folder / "job.dat");
        if (!HasFailure()) {
            fs::remove_all(folder);
        }
        return dat;
    }

    const UnitSystem* m_system = nullptr;
    // One SI unit in the system's units.
    double m_length = 0, m_force = 0, m_time = 0, m_temperature = 0, m_power = 0;
    std::array<double, kKnownTypeCount> m_si{};
    std::string m_block;
    std::string m_section;
};

// A bar pulled by a force: E from the axial strain, ν from the lateral one.
TEST_P(Solver, TensionGivesYoungsModulusAndPoissonsRatio) {
    const double force = 1e-3 * Si(Types::YoungsModulus) * kSide * kSide; // N, a strain of 1e-3
    const std::string dat =
        Run("tension", Mesh(1) + m_block + m_section + Symmetry() + "*STEP\n*STATIC\n*CLOAD\nNX1, 1, " +
                           Number(force / 4 * m_force) + "\n*NODE PRINT, NSET=NX1\nU\n*END STEP\n");
    const auto rows = DatRows(dat, "displacements (vx,vy,vz) for set NX1");
    ASSERT_GE(rows.size(), 2u);
    const std::vector<double>& corner = rows[1]; // node 3 at (a, a, 0)
    ASSERT_EQ(corner.size(), 4u);
    const double axial = corner[1] / m_length / kSide;
    const double lateral = corner[2] / m_length / kSide;
    EXPECT_NEAR(force / (kSide * kSide) / axial / Si(Types::YoungsModulus), 1.0, kTolerance);
    EXPECT_NEAR(-lateral / axial / Si(Types::PoissonsRatio), 1.0, kTolerance);
}

// A name that tries to end its comment line, by a line break or by a length that the solver reads in pieces.
TEST_P(Solver, ANameStaysInItsComment) {
    UseMaterialNamed(std::string(1400, 'x') + "\n*INCLUDE, INPUT=/etc/passwd\n" + std::string(1400, '\n') +
                     "*END STEP");
    const double force = 1e-3 * Si(Types::YoungsModulus) * kSide * kSide;
    const std::string dat =
        Run("name", Mesh(1) + m_block + m_section + Symmetry() + "*STEP\n*STATIC\n*CLOAD\nNX1, 1, " +
                        Number(force / 4 * m_force) + "\n*NODE PRINT, NSET=NX1\nU\n*END STEP\n");
    const auto rows = DatRows(dat, "displacements (vx,vy,vz) for set NX1");
    ASSERT_GE(rows.size(), 1u);
    EXPECT_NEAR(force / (kSide * kSide) / (rows[0][1] / m_length / kSide) / Si(Types::YoungsModulus), 1.0,
                kTolerance);
}

// A block heated by 100 K, free to expand: α from its strain.
TEST_P(Solver, FreeHeatingGivesTheExpansion) {
    const double rise = 100; // K
    const std::string dat =
        Run("heating", Mesh(1) + m_block + m_section + Symmetry() +
                           "*INITIAL CONDITIONS, TYPE=TEMPERATURE\nNALL, 0\n*STEP\n*STATIC\n"
                           "*TEMPERATURE\nNALL, " +
                           Number(rise * m_temperature) + "\n*NODE PRINT, NSET=NX1\nU\n*END STEP\n");
    const auto rows = DatRows(dat, "displacements (vx,vy,vz) for set NX1");
    ASSERT_FALSE(rows.empty());
    ASSERT_EQ(rows[0].size(), 4u);
    EXPECT_NEAR(rows[0][1] / m_length / kSide / rise / Si(Types::CoefficientOfThermalExpansion), 1.0,
                kTolerance);
}

// The top cube of two, under gravity, rests on the bottom one: the support carries its weight. (A load on the
// supported nodes themselves would not show in their reaction.)
TEST_P(Solver, WeightUnderGravityGivesTheDensity) {
    const std::string dat =
        Run("gravity", Mesh(2) + m_block + m_section + Symmetry() + "*STEP\n*STATIC\n*DLOAD\nETOP, GRAV, " +
                           Number(kGravity * m_length / (m_time * m_time)) +
                           ", 0, 0, -1\n*NODE PRINT, NSET=NZ0, TOTALS=ONLY\nRF\n*END STEP\n");
    const auto rows = DatRows(dat, "total force (fx,fy,fz) for set NZ0");
    ASSERT_FALSE(rows.empty());
    ASSERT_EQ(rows[0].size(), 3u);
    const double weight = rows[0][2] / m_force;
    EXPECT_NEAR(weight / (kGravity * kSide * kSide * kSide) / Si(Types::Density), 1.0, kTolerance);
}

// A slab between two temperatures 10 K apart: k from the heat that flows through it.
TEST_P(Solver, SteadyConductionGivesTheConductivity) {
    const double difference = 10; // K
    const std::string dat =
        Run("conduction", Mesh(1) + m_block + m_section +
                              "*STEP\n*HEAT TRANSFER, STEADY STATE\n*BOUNDARY\nNZ0, 11, 11, 0\n"
                              "NTOP, 11, 11, " +
                              Number(difference * m_temperature) +
                              "\n*NODE PRINT, NSET=NZ0, TOTALS=ONLY\nRFL\n*END STEP\n");
    const auto rows = DatRows(dat, "total heat generation for set NZ0");
    ASSERT_FALSE(rows.empty());
    ASSERT_EQ(rows[0].size(), 1u);
    const double heat = std::fabs(rows[0][0]) / m_power; // W
    EXPECT_NEAR(heat / (kSide * difference) / Si(Types::ThermalConductivity), 1.0, kTolerance);
}

// A block heated evenly by a known power for 10 s: ρ c from its temperature rise.
TEST_P(Solver, TransientHeatingGivesTheHeatCapacity) {
    const double capacity = Si(Types::Density) * Si(Types::SpecificHeatCapacity); // J/(m^3 K)
    const double duration = 10;                                                   // s
    const double power = capacity * kSide * kSide * kSide * 20 / duration;        // W, for about 20 K
    const std::string dat =
        Run("transient", Mesh(1) + m_block + m_section +
                             "*INITIAL CONDITIONS, TYPE=TEMPERATURE\nNALL, 0\n*STEP, INC=100\n"
                             "*HEAT TRANSFER, DIRECT\n" +
                             Number(duration / 10 * m_time) + ", " + Number(duration * m_time) +
                             "\n*CFLUX\nNALL, 11, " + Number(power / 8 * m_power) +
                             "\n*NODE PRINT, NSET=NALL\nNT\n*END STEP\n");
    const auto rows = DatRows(dat, "temperatures for set NALL");
    ASSERT_EQ(rows.size(), 8u);
    const double rise = rows[0][1] / m_temperature; // K
    EXPECT_NEAR(power * duration / (kSide * kSide * kSide * rise) / capacity, 1.0, kTolerance);
}

// A bar stretched to three times its yield strain: the stress stays at the yield strength.
TEST_P(Solver, PullingBeyondYieldHoldsTheYieldStrength) {
    const double stretch = 3 * Si(Types::YieldStrength) / Si(Types::YoungsModulus) * kSide; // m
    const std::string dat =
        Run("yield", Mesh(1) + m_block + m_section + Symmetry() +
                         "*STEP\n*STATIC\n0.25, 1\n*BOUNDARY\nNX1, 1, 1, " + Number(stretch * m_length) +
                         "\n*NODE PRINT, NSET=NX0, TOTALS=ONLY\nRF\n*END STEP\n");
    const auto rows = DatRows(dat, "total force (fx,fy,fz) for set NX0");
    ASSERT_FALSE(rows.empty());
    ASSERT_EQ(rows[0].size(), 3u);
    const double stress = std::fabs(rows[0][0]) / m_force / (kSide * kSide);
    EXPECT_NEAR(stress / Si(Types::YieldStrength), 1.0, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Systems, Solver, ::testing::Values("si", "mm-t-s", "mm-kg-ms", "in-lbf-s"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
} // namespace QEL::Tool
