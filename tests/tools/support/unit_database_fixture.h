// A test suite that reads the unit database once, as a run of the tool does, and shares it and the SI reader
// between its tests.
#pragma once

#include "units/si_values.h"
#include "units/units.h"

#include <gtest/gtest.h>

namespace QEL::Tool {

class UnitDatabaseFixture : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!QEL_TOOL_UNITS) {
            return;
        }
        s_database = new UnitDatabase();
        ASSERT_TRUE(s_database->Loaded()) << s_database->Problem();
        s_si = new SiValues(*s_database);
    }
    static void TearDownTestSuite() {
        delete s_si;
        delete s_database;
        s_si = nullptr;
        s_database = nullptr;
    }

    void SetUp() override {
        if (!QEL_TOOL_UNITS) {
            GTEST_SKIP() << "qel-material is built without UDUNITS-2 here, so it reads no units";
        }
    }

    static inline UnitDatabase* s_database = nullptr;
    static inline SiValues* s_si = nullptr;
};

} // namespace QEL::Tool
