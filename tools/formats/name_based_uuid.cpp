#include "formats/name_based_uuid.h"

#include "formats/sha1.h"
#include "text/escaping.h"

namespace QEL::Tool {

std::string NameBasedUuid(const UuidBytes& space, std::string_view name) {
    std::string hashed(reinterpret_cast<const char*>(space.data()), space.size());
    hashed += name;
    std::string bytes = Sha1Digest(hashed).substr(0, 16);
    bytes[6] = static_cast<char>((static_cast<unsigned char>(bytes[6]) & 0x0F) | 0x50); // version 5
    bytes[8] =
        static_cast<char>((static_cast<unsigned char>(bytes[8]) & 0x3F) | 0x80); // the standard's variant
    std::string digits;
    for (const char byte : bytes) {
        digits += HexByte(static_cast<unsigned char>(byte));
    }
    return digits.substr(0, 8) + "-" + digits.substr(8, 4) + "-" + digits.substr(12, 4) + "-" +
           digits.substr(16, 4) + "-" + digits.substr(20);
}

const UuidBytes& MaterialNameSpace() {
    // Drawn at random once (a version 4 UUID, 01450bbd-03ba-4784-b72b-f65ddbb807b7); changing it would give
    // every exported card a new identity.
    static constexpr UuidBytes kSpace = {0x01, 0x45, 0x0b, 0xbd, 0x03, 0xba, 0x47, 0x84,
                                         0xb7, 0x2b, 0xf6, 0x5d, 0xdb, 0xb8, 0x07, 0xb7};
    return kSpace;
}

} // namespace QEL::Tool
