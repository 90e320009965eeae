// The module's constant texts: the type identifier of its document and the seven unit texts. Internal to the
// module; all are built at load, in one translation unit, so that their order of construction is fixed.
#pragma once

#include <qel/utf8_string.h>

namespace QEL::MaterialExtensionData {

// Stamped on every carrier the module writes; never read back.
extern const UTF8String kPhysicalMaterialTypeId;

// Unit texts kept from load to unload. No operation reads them, and none is tied to a property type: a
// record's unit is whatever text its caller or document gives it.
extern const UTF8String kUnitKilogramPerCubicMetre;
extern const UTF8String kUnitPerKelvin;
extern const UTF8String kUnitWattPerMetreKelvin;
extern const UTF8String kUnitJoulePerKilogramKelvin;
extern const UTF8String kUnitNewtonPerSquareMetre;
extern const UTF8String kUnitNewtonPerSquareMetreShear;
extern const UTF8String kUnitNewtonPerSquareMetreYield;

} // namespace QEL::MaterialExtensionData
