// UDUNITS-2 behind owners that free what they hold, and the few questions the tool asks of a unit: what a
// text names, what it reads as, whether it has another unit's dimension, and a value in that other unit. Only
// the tool links UDUNITS-2; the module knows nothing of units.
#pragma once

#include <memory>
#include <string>
#include <string_view>

union ut_unit;
union cv_converter;
struct ut_system;

namespace QEL::Tool {

struct UnitDeleter {
    void operator()(ut_unit* unit) const;
};
using Unit = std::unique_ptr<ut_unit, UnitDeleter>;

struct ConverterDeleter {
    void operator()(cv_converter* converter) const;
};
using Converter = std::unique_ptr<cv_converter, ConverterDeleter>;

// The environment variable that names another unit database than UDUNITS-2's installed one.
inline constexpr const char* kUnitDatabaseVariable = "UDUNITS2_XML_PATH";

// The unit database, read once per run from where UDUNITS-2 looks by itself: the file that
// kUnitDatabaseVariable names, else (unset or empty) its installed default. A database that cannot be read is
// no error here: each command decides whether it can go on without units, and Problem() says why they are
// missing.
class UnitDatabase {
  public:
    UnitDatabase();
    ~UnitDatabase();
    UnitDatabase(const UnitDatabase&) = delete;
    UnitDatabase& operator=(const UnitDatabase&) = delete;

    bool Loaded() const { return m_system != nullptr; }
    // "cannot read the unit database '...': ..." when not loaded.
    const std::string& Problem() const { return m_problem; }

    // The unit the text names, or nothing when UDUNITS-2 cannot parse it. Callers rule out the empty text
    // first: UDUNITS-2 reads it as the dimensionless one.
    Unit Parse(std::string_view text) const;

  private:
    ut_system* m_system = nullptr;
    std::string m_problem;
};

// UDUNITS-2's own definition of the unit in base units, such as "1000 m²·kg·s⁻³·K⁻¹".
std::string Definition(const ut_unit& unit);
// The same in UDUNITS' ASCII form, "1000 m2.kg.s-3.K-1", which it parses back and a person can type.
std::string AsciiDefinition(const ut_unit& unit);

// Whether the unit has the dimension of the reference: their quotient is dimensionless. ut_are_convertible
// alone is not enough, since it also takes reciprocals (K and 1/K).
bool HasDimensionOf(const ut_unit& unit, const ut_unit& reference);

// What turns values in one unit into the other; nothing when UDUNITS-2 has none between them.
Converter ConverterBetween(const ut_unit& from, const ut_unit& to);
double Convert(const cv_converter& converter, double value);

} // namespace QEL::Tool
