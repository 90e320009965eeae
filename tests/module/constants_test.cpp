// The module's constant texts as loading and unloading the module builds and destroys them: the host
// stand-in's probe sees every text built while the library is loaded, and every text destroyed
// while it is unloaded. The type identifier comes first, then the seven unit texts in their order, the last
// three distinct objects holding the same text; unloading destroys them in the reverse order.
#include "loaded_library.h"
#include "text_probe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

using QEL::StandIn::TextEvent;

std::vector<std::string> g_built;
std::vector<std::string> g_destroyed;

void Record(TextEvent event, const char* text) {
    (event == TextEvent::Built ? g_built : g_destroyed).emplace_back(text);
}

// Loads a fresh copy of the module (this test links none) and unloads it, recording what the probe saw.
void LoadAndUnloadModule() {
    g_built.clear();
    g_destroyed.clear();
    QEL::StandIn::SetTextProbe(&Record);
    QEL::Testing::LoadedLibrary module(QEL_MODULE_PATH);
    QEL::StandIn::SetTextProbe(nullptr);
    ASSERT_TRUE(module.Loaded()) << module.Error();
    const std::vector<std::string> built = g_built;
    QEL::StandIn::SetTextProbe(&Record);
    module.Unload();
    QEL::StandIn::SetTextProbe(nullptr);
    g_built = built;
}

TEST(MaterialConstants, BuiltAtLoadInOrderAndDestroyedInReverseAtUnload) {
    LoadAndUnloadModule();
    const std::vector<std::string> expected = {
        "66A95D96-E267-4B3C-940D-EFC0B536759F",
        "kg/m^3",
        "/K",
        "W/(m K)",
        "J/(kg K)",
        "N/m^2",
        "N/m^2",
        "N/m^2",
    };
    EXPECT_EQ(g_built, expected);
    EXPECT_EQ(g_destroyed, std::vector<std::string>(expected.rbegin(), expected.rend()));
}

TEST(MaterialConstants, TypeIdentifierIsUpperCaseGuidWithoutBraces) {
    LoadAndUnloadModule();
    ASSERT_FALSE(g_built.empty());
    const std::string& id = g_built.front();
    ASSERT_EQ(id.size(), 36u);
    for (std::size_t i = 0; i < id.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            EXPECT_EQ(id[i], '-') << i;
        } else {
            EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(id[i])) &&
                        !std::islower(static_cast<unsigned char>(id[i])))
                << i;
        }
    }
}

} // namespace
