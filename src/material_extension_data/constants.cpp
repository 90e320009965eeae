// Definitions of the module's constant texts. Their order here is their order of construction at load (and
// the reverse, their order of destruction at unload): the type identifier first, then the units.
#include "constants.h"

namespace QEL::MaterialExtensionData {

const UTF8String kPhysicalMaterialTypeId("66A95D96-E267-4B3C-940D-EFC0B536759F");

const UTF8String kUnitKilogramPerCubicMetre("kg/m^3");
const UTF8String kUnitPerKelvin("/K");
const UTF8String kUnitWattPerMetreKelvin("W/(m K)");
const UTF8String kUnitJoulePerKilogramKelvin("J/(kg K)");
const UTF8String kUnitNewtonPerSquareMetre("N/m^2");
const UTF8String kUnitNewtonPerSquareMetreShear("N/m^2");
const UTF8String kUnitNewtonPerSquareMetreYield("N/m^2");

} // namespace QEL::MaterialExtensionData
