// Inheritance between material cards: a card gets every property of its parent that it does not set itself,
// and the parent's parent's in turn. Parents are found by UUID among cards read before, in the order they
// were added: the cards of a run first, then those of its libraries.
#pragma once

#include "formats/fcmat_yaml_reader.h"
#include "material/quantities.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace QEL::Tool {

struct InheritingCard {
    std::string file;
    std::string name;
    std::string uuid;
    std::optional<CardParent> parent;
    std::vector<KnownProperty> properties; // its own, ascending type order
};

class CardIndex {
  public:
    // The first card of a UUID is the one found; a later one is named beside it when that UUID is sought.
    void Add(InheritingCard card);

    // A file that could not be read as a card, with the UUIDs that its text holds: it is named only when one
    // of them is sought and no card holds it.
    void AddUnreadable(const std::string& file, const std::string& why,
                       const std::vector<std::string>& uuids);

    struct Found {
        const InheritingCard* card = nullptr;
        const InheritingCard* another = nullptr; // a second card of that UUID
        const std::string* unreadable = nullptr; // "FILE cannot be read: why", where no card holds it
    };
    Found Find(std::string_view uuid) const;

  private:
    struct Cards {
        std::size_t first;
        std::optional<std::size_t> another;
    };
    std::vector<InheritingCard> m_cards;
    std::unordered_map<std::string, Cards> m_byUuid;
    std::unordered_map<std::string, std::string> m_unreadable;
};

struct Inherited {
    std::vector<KnownProperty> properties; // its own and inherited, ascending type order
    std::vector<std::string> notes;        // one line each, without the card's file
};

// The card's properties with what its parents give. A parent not found, one of a UUID that two cards hold,
// and a cycle are notes; a cycle keeps what the chain gave up to where it closes.
Inherited Inherit(const InheritingCard& card, const CardIndex& index);

// The UUIDs (36 hexadecimal digits and hyphens in the 8-4-4-4-12 groups) that a text holds, in order: what a
// card that cannot be read may still say of its identity.
std::vector<std::string> UuidsIn(std::string_view text);

} // namespace QEL::Tool
