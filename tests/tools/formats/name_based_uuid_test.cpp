// Name-based UUIDs: the RFC's example of version 5, and the namespace of exported cards giving each name its
// own UUID, the same on every run.
#include "formats/name_based_uuid.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace QEL::Tool {
namespace {

TEST(NameBasedUuid, GivesTheRfcsExampleOfVersion5) {
    // The namespace of DNS names, 6ba7b810-9dad-11d1-80b4-00c04fd430c8.
    const UuidBytes dns = {0x6b, 0xa7, 0xb8, 0x10, 0x9d, 0xad, 0x11, 0xd1,
                           0x80, 0xb4, 0x00, 0xc0, 0x4f, 0xd4, 0x30, 0xc8};
    EXPECT_EQ(NameBasedUuid(dns, "www.example.com"), "2ed6657d-e927-568b-95e1-2665a8aea6a2");
}

TEST(NameBasedUuid, GivesEachMaterialNameItsOwnVersion5UuidEveryTime) {
    const std::regex version5("[0-9a-f]{8}-[0-9a-f]{4}-5[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    for (const std::string name : {"Steel", "steel", "Steel#2", "", "Stahl Gro\xC3\x9F"}) {
        const std::string uuid = NameBasedUuid(MaterialNameSpace(), name);
        EXPECT_TRUE(std::regex_match(uuid, version5)) << name << ": " << uuid;
        EXPECT_EQ(NameBasedUuid(MaterialNameSpace(), name), uuid) << name;
    }
    EXPECT_NE(NameBasedUuid(MaterialNameSpace(), "Steel"), NameBasedUuid(MaterialNameSpace(), "steel"));
    // A fixed value: the namespace must never change, or exported cards lose the identity that children
    // inherit by.
    EXPECT_EQ(NameBasedUuid(MaterialNameSpace(), "Steel"), "b5b0c056-4119-5938-a850-8500898c6cf8");
}

} // namespace
} // namespace QEL::Tool
