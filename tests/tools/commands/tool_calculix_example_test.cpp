// The example model under examples/calculix: the tool still writes the material block checked in beside it,
// from the example cards by the commands the README shows, and the model runs in the solver with that block
// and gives the closed-form answer of a bar in tension.
#include "support/child_process.h"
#include "support/tool_runner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace QEL::Testing {
namespace {

namespace fs = std::filesystem;

// The bar of bar.inp (mm, N, MPa) and the steel card's moduli.
constexpr double kLength = 100;
constexpr double kArea = 10 * 10;
constexpr double kWidth = 10;
constexpr double kForce = 4 * 2500;
constexpr double kYoungsModulus = 210000;
constexpr double kPoissonsRatio = 0.3;
constexpr double kTolerance = 1e-5; // the .dat file's 7 significant digits

// Runs a shell command in the directory; false (with what it printed) when it did not exit with 0.
::testing::AssertionResult RunIn(const std::string& directory, const std::string& command) {
    const ChildEnd end = RunChild("/bin/sh", {"-c", "cd '" + directory + "' && " + command}, "/dev/null",
                                  directory + "/out.txt", directory + "/err.txt", std::chrono::seconds(60));
    if (end.status == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << command << " ended with " << end.status << "\n"
           << ReadFile(directory + "/out.txt") << ReadFile(directory + "/err.txt");
}

class CalculixExample : public ::testing::Test {
  protected:
    void SetUp() override {
        QEL_SKIP_UNLESS_TOOL_READS_UNITS();
#if defined(_WIN32)
        GTEST_SKIP() << "the block is written from a shell, which the Windows build's tests do not have";
#endif
        m_example = fs::path(ExamplesDir()) / "calculix";
        m_work = m_directory.Path();
        fs::create_directory(fs::path(m_work) / "materials");
        std::vector<std::string> import = {"import", "--output-dir", m_directory.File("materials")};
        for (const char* card :
             {"Aluminium2024T3.FCMat", "StructuralSteelS355.FCMat", "TitaniumTi6Al4V.FCMat"}) {
            import.push_back((fs::path(ExamplesDir()) / "freecad" / card).string());
        }
        const ToolResult imported = RunTool(import);
        ASSERT_EQ(imported.status, 1) << imported.err; // the cards' notes
        ASSERT_TRUE(RunIn(m_work, "'" + ToolPath() +
                                      "' export --to calculix --units mm-t-s --output materials.inp "
                                      "materials/Aluminium_2024-T3.json materials/Structural_steel_S355.json "
                                      "materials/Titanium_Ti-6Al-4V.json"));
    }

    TemporaryDirectory m_directory;
    fs::path m_example;
    std::string m_work;
};

TEST_F(CalculixExample, TheToolStillWritesTheCheckedInBlock) {
    EXPECT_EQ(ReadFile(m_directory.File("materials.inp")), ReadFile((m_example / "materials.inp").string()));
}

TEST_F(CalculixExample, TheModelRunsAndGivesTheBarsStretch) {
    if (std::string(QEL_CCX).empty()) {
        GTEST_SKIP() << "no ccx (Debian: calculix-ccx) here, so the model is not run";
    }
    fs::copy_file(m_example / "bar.inp", fs::path(m_work) / "bar.inp");
    ASSERT_TRUE(RunIn(m_work, "exec '" + std::string(QEL_CCX) + "' -i bar"));
    const std::string dat = ReadFile(m_directory.File("bar.dat"));
    const std::size_t at = dat.find("displacements (vx,vy,vz) for set END");
    ASSERT_NE(at, std::string::npos) << dat;
    std::istringstream rows(dat.substr(dat.find('\n', at) + 1));
    const double stretch = kForce * kLength / (kArea * kYoungsModulus);
    const double contraction = -kPoissonsRatio * kForce * kWidth / (kArea * kYoungsModulus);
    int node = 0;
    double ux = 0, uy = 0, uz = 0;
    int rowsRead = 0;
    while (rows >> node >> ux >> uy >> uz) {
        ++rowsRead;
        SCOPED_TRACE(node);
        EXPECT_NEAR(ux / stretch, 1.0, kTolerance);
        // Nodes 18 and 19 lie at y = 10, 19 and 20 at z = 10; the others on a plane of symmetry.
        EXPECT_NEAR(node == 18 || node == 19 ? uy / contraction : uy, node == 18 || node == 19 ? 1.0 : 0.0,
                    kTolerance);
        EXPECT_NEAR(node == 19 || node == 20 ? uz / contraction : uz, node == 19 || node == 20 ? 1.0 : 0.0,
                    kTolerance);
    }
    EXPECT_EQ(rowsRead, 4);
}

} // namespace
} // namespace QEL::Testing
