// A known property's value in its quantity's SI unit, or why it cannot be had: the one reading of a unit that
// check, write, show --si and table share.
#pragma once

#include "material/quantities.h"
#include "units/units.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace QEL::Tool {

// The longest unit text handed to UDUNITS-2, blanks around it aside. Its parser takes time quadratic in the
// nesting of logarithmic units, which this also bounds, and no real unit comes near it.
inline constexpr std::size_t kUnitTextLimit = 256;

enum class UnitFit {
    Fits,      // converted; siValue holds the value
    Empty,     // no unit, for a quantity that has a dimension
    Unparsed,  // UDUNITS-2 cannot read the text
    TooLong,   // longer than kUnitTextLimit, so not parsed
    Dimension, // a unit of another dimension; definition says what it reads as
    Overflow,  // the unit fits, but the value converted is not finite (by its size, or the unit's scale)
};

struct SiReading {
    UnitFit fit = UnitFit::Unparsed;
    double siValue = 0.0;
    std::string definition;
    std::string asciiDefinition; // the same as UDUNITS' ASCII form has it
};

// One word for why a value has no SI form: "empty", "unparsed" (also for a text too long),
// "dimension", "overflow" ("" when it has one).
std::string_view FitWord(UnitFit fit);

// A value in its quantity's SI unit as show --si prints it: "2.1e+11 Pa", and a ratio bare, "0.3".
std::string SiValueText(double siValue, const Quantity& quantity);

// Reads each unit text once per type and remembers the outcome, since a library of materials repeats a few
// spellings many times and UDUNITS-2 parses slowly. So it is not for several threads at once.
class SiValues {
  public:
    // The database must be loaded; it is used for as long as this lives.
    explicit SiValues(const UnitDatabase& database);

    // For a type 0 to 7.
    SiReading Read(int type, double value, std::string_view unit) const;

    // The database it reads with, and the SI unit of a type 0 to 7 as parsed there, for what converts on from
    // SI units.
    const UnitDatabase& Database() const { return m_database; }
    const ut_unit& SiUnit(int type) const { return *m_siUnits[static_cast<std::size_t>(type)]; }

  private:
    struct UnitReading {
        UnitFit fit = UnitFit::Unparsed;
        std::string definition;
        std::string asciiDefinition;
        Converter toSi; // when it fits
    };
    UnitReading ReadUnit(int type, std::string_view unit) const;

    const UnitDatabase& m_database;
    std::array<Unit, kKnownTypeCount> m_siUnits;
    mutable std::array<std::unordered_map<std::string, UnitReading>, kKnownTypeCount> m_read;
};

} // namespace QEL::Tool
