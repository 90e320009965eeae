// The unit layer of a qel-material built where UDUNITS-2 is not to be had (the Windows cross build): the
// database is never there, so every command takes the way it takes for a database that cannot be read, and
// nothing else here is ever reached.
#include "units/units.h"

namespace QEL::Tool {

void UnitDeleter::operator()(ut_unit*) const {}

void ConverterDeleter::operator()(cv_converter*) const {}

UnitDatabase::UnitDatabase() : m_problem("this qel-material was built without UDUNITS-2") {}

UnitDatabase::~UnitDatabase() = default;

Unit UnitDatabase::Parse(std::string_view) const { return nullptr; }

std::string Definition(const ut_unit&) { return "?"; }

std::string AsciiDefinition(const ut_unit&) { return "?"; }

bool HasDimensionOf(const ut_unit&, const ut_unit&) { return false; }

Converter ConverterBetween(const ut_unit&, const ut_unit&) { return nullptr; }

double Convert(const cv_converter&, double value) { return value; }

} // namespace QEL::Tool
