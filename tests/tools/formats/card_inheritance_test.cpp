// Inheritance between cards: what a chain gives, and the notes for parents not found, found twice, not
// readable, and chains that come round.
#include "formats/card_inheritance.h"

#include "support/known_property_matching.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace QEL::Tool {
namespace {

// The display name is made from the file, so "b" becomes "b name"; the expected notes quote both
// forms, as in "b name" (b).
InheritingCard Card(std::string file, std::string uuid, std::string parent,
                    std::vector<KnownProperty> properties) {
    // The file is copied here because it fills two fields, while the UUID and the properties are
    // used once and can be moved.
    InheritingCard card{file, file + " name", std::move(uuid), std::nullopt, std::move(properties)};
    // An empty parent leaves the optional unset, which ends the chain without a note; only a UUID
    // that was given and is not found earns one.
    if (!parent.empty()) {
        card.parent = CardParent{parent, "label " + parent};
    }
    return card;
}

// One row of the table. Properties and notes are compared as whole vectors, so their order, and
// each note's exact wording, are part of what is expected.
struct InheritCase {
    std::string description;
    // The order decides between cards of one UUID: run/b comes before lib/b, so the density taken
    // is 1 and not 2.
    std::vector<InheritingCard> index; // in the order found: the run's cards, then the libraries'
    // The loop does not add this card to the index, so the row for a card that is its own parent
    // lists it in both places.
    InheritingCard card;
    // Ordered by type, not by the card that gave them: in the first row the card itself sets type
    // 1 and its parent adds type 0, yet 0 stands first.
    std::vector<KnownProperty> properties;
    std::vector<std::string> notes;
};

TEST(Inherit, TakesWhatTheChainGivesAndSaysWhatItCouldNot) {
    // In the first row type 0 is set by b and c, and b's 7.9 g/cm^3 wins as the nearer; type 1
    // stays the card's own 210000 MPa over b's 200 GPa. Values keep the unit they were written in,
    // with no conversion.
    const std::vector<InheritCase> cases = {
        {"a chain of three: the nearest card that sets a type gives it, with its unit",
         {Card("b", "B", "C", {{0, 7.9, "g/cm^3"}, {1, 200, "GPa"}}),
          Card("c", "C", "", {{0, 7850, "kg/m^3"}, {3, 45, "W/m/K"}, {4, 0.3, ""}})},
         Card("a", "A", "B", {{1, 210000, "MPa"}}),
         {{0, 7.9, "g/cm^3"}, {1, 210000, "MPa"}, {3, 45, "W/m/K"}, {4, 0.3, ""}},
         {}},
        {"a parent not found",
         {Card("b", "B", "", {{0, 1, "kg/m^3"}})},
         Card("a", "A", "X", {{1, 1, "Pa"}}),
         {{1, 1, "Pa"}},
         {"parent \"label X\" (UUID X): neither among the cards read nor in a library; nothing inherited "
          "from it"}},
        {"a grandparent not found: the parent's properties are still taken",
         {Card("b", "B", "X", {{0, 1, "kg/m^3"}})},
         Card("a", "A", "B", {}),
         {{0, 1, "kg/m^3"}},
         {"parent \"label X\" (UUID X) of \"b name\" (b): neither among the cards read nor in a library; "
          "nothing "
          "inherited from it"}},
        {"two cards of one UUID: the first is the parent, and both are named",
         {Card("run/b", "B", "", {{0, 1, "kg/m^3"}}), Card("lib/b", "B", "", {{0, 2, "kg/m^3"}})},
         Card("a", "A", "B", {}),
         {{0, 1, "kg/m^3"}},
         {"parent \"label B\" (UUID B) is in both run/b and lib/b: the first is the parent"}},
        {"a cycle: what came before it closes is kept",
         {Card("b", "B", "C", {{0, 1, "kg/m^3"}}), Card("c", "C", "B", {{1, 2, "Pa"}})},
         Card("a", "A", "B", {}),
         {{0, 1, "kg/m^3"}, {1, 2, "Pa"}},
         {"a cycle of parents: \"a name\" (a) inherits from \"b name\" (b) inherits from \"c name\" (c) "
          "inherits "
          "from \"b name\" (b); inherited only up to there"}},
        {"a card that is its own parent",
         {Card("a", "A", "A", {{0, 1, "kg/m^3"}})},
         Card("a", "A", "A", {{0, 1, "kg/m^3"}}),
         {{0, 1, "kg/m^3"}},
         {"a cycle of parents: \"a name\" (a) inherits from \"a name\" (a); inherited only up to there"}},
        {"nothing in the whole chain",
         {Card("b", "B", "", {})},
         Card("a", "A", "B", {}),
         {},
         {"none of the eight property keys has a value, in the card or its parents: a material without "
          "properties"}},
    };
    for (const InheritCase& c : cases) {
        // A new index for each row, since the rows reuse the UUIDs A, B and C and would otherwise
        // find each other's cards.
        CardIndex index;
        for (const InheritingCard& card : c.index) {
            index.Add(card);
        }
        const Inherited inherited = Inherit(c.card, index);
        EXPECT_EQ(inherited.properties, c.properties) << c.description;
        EXPECT_EQ(inherited.notes, c.notes) << c.description;
    }
}

TEST(Inherit, NamesACardThatCannotBeReadOnlyWhenItsUuidIsSought) {
    // The bracket after Name is never closed, so this does not parse as YAML; the UUID has to be
    // found by searching the raw text.
    const std::string text = "General:\n  UUID: \"0a1b2c3d-0000-4000-8000-00000000abcd\"\n  Name: [broken\n";
    const std::vector<std::string> uuids = UuidsIn(text);
    EXPECT_EQ(uuids, (std::vector<std::string>{"0a1b2c3d-0000-4000-8000-00000000abcd"}));
    CardIndex index;
    index.AddUnreadable("lib/broken.FCMat", "line 4, column 1: ...", uuids);
    index.Add(Card("lib/other", "0a1b2c3d-0000-4000-8000-00000000ffff", "", {{0, 1, "kg/m^3"}}));
    // The index holds the unreadable file here too, but the parent sought is the readable card, so
    // no note mentions it.
    EXPECT_EQ(Inherit(Card("a", "A", "0a1b2c3d-0000-4000-8000-00000000ffff", {}), index).notes,
              std::vector<std::string>{});
    // Two notes, in this order: the parent could not be read, and then, as the card has no
    // properties of its own, the result is empty.
    EXPECT_EQ(
        Inherit(Card("a", "A", "0a1b2c3d-0000-4000-8000-00000000abcd", {}), index).notes,
        (std::vector<std::string>{
            "parent \"label 0a1b2c3d-0000-4000-8000-00000000abcd\" (UUID "
            "0a1b2c3d-0000-4000-8000-00000000abcd): "
            "lib/broken.FCMat cannot be read: line 4, column 1: ...; nothing inherited from it",
            "none of the eight property keys has a value, in the card or its parents: a material without "
            "properties"}));
}

TEST(UuidsIn, FindsEachUuidOfATextOnce) {
    // The second UUID counts despite the x after it, and keeps its capitals; the last candidate
    // has 11 digits in its final group instead of 12 and is passed over.
    EXPECT_EQ(UuidsIn("a 7b561d1d-fb9b-44f6-9da9-56a4f74d7536, 7B561D1D-FB9B-44F6-9DA9-56A4F74D7537x -1-2- "
                      "7b561d1d-fb9b-44f6-9da9-56a4f74d753"),
              (std::vector<std::string>{"7b561d1d-fb9b-44f6-9da9-56a4f74d7536",
                                        "7B561D1D-FB9B-44F6-9DA9-56A4F74D7537"}));
}

} // namespace
} // namespace QEL::Tool
