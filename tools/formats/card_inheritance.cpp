// A chain is walked from the card up, each type taken from the nearest card that sets it; the UUIDs met are
// kept, so that a chain which comes back to one of them ends there instead of going round.
#include "formats/card_inheritance.h"

#include "formats/card_entries.h"
#include "text/escaping.h"

#include <algorithm>
#include <unordered_set>

namespace QEL::Tool {
namespace {

// The file stands beside the name because two cards may have the same name.
std::string Named(const InheritingCard& card) { return QuotedInNote(card.name) + " (" + card.file + ")"; }

// Tests the 36 characters from at for the form 8-4-4-4-12, hence hyphens at offsets 8, 13, 18 and
// 23. What stands before or after them is not looked at.
bool IsUuidAt(std::string_view text, std::size_t at) {
    constexpr std::size_t kUuidLength = 36;
    // Keeps every index below inside the text.
    if (at + kUuidLength > text.size()) {
        return false;
    }
    for (std::size_t i = 0; i < kUuidLength; ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? text[at + i] != '-' : !IsHexDigit(text[at + i])) {
            return false;
        }
    }
    return true;
}

} // namespace

void CardIndex::Add(InheritingCard card) {
    // Copied first, because card is moved from on the next line. A card without a UUID is stored,
    // but Find cannot reach it.
    const std::string uuid = card.uuid;
    m_cards.push_back(std::move(card));
    if (uuid.empty()) {
        return;
    }
    // The map holds positions in m_cards, not pointers, so they stay right as more cards are
    // added.
    auto [found, added] = m_byUuid.try_emplace(uuid, Cards{m_cards.size() - 1, std::nullopt});
    // Only the second card with a UUID is remembered as another: of a, b and c added with the same
    // one, a is found, b is named beside it and c is not mentioned.
    if (!added && !found->second.another) {
        found->second.another = m_cards.size() - 1;
    }
}

void CardIndex::AddUnreadable(const std::string& file, const std::string& why,
                              const std::vector<std::string>& uuids) {
    for (const std::string& uuid : uuids) {
        // The first file to claim a UUID keeps it; a later one does not replace its reason.
        m_unreadable.try_emplace(uuid, file + " cannot be read: " + why);
    }
}

// A card that was read wins over an unreadable file with the same UUID. With neither, all members
// stay null. The pointers lead into the index, so they must not outlive it.
CardIndex::Found CardIndex::Find(std::string_view uuid) const {
    Found found;
    if (const auto cards = m_byUuid.find(std::string(uuid)); cards != m_byUuid.end()) {
        found.card = &m_cards[cards->second.first];
        if (cards->second.another) {
            found.another = &m_cards[*cards->second.another];
        }
    } else if (const auto unreadable = m_unreadable.find(std::string(uuid));
               unreadable != m_unreadable.end()) {
        found.unreadable = &unreadable->second;
    }
    return found;
}

Inherited Inherit(const InheritingCard& card, const CardIndex& index) {
    // Starting from the card's own properties is what lets them win, since parents only fill in
    // missing types. If the card sets density and its parent density and yield strength, only the
    // yield strength is taken, and a grandparent's yield strength is then passed over.
    Inherited inherited{card.properties, {}};
    std::vector<const InheritingCard*> chain = {&card};
    std::unordered_set<std::string> met;
    if (!card.uuid.empty()) {
        met.insert(card.uuid);
    }
    while (chain.back()->parent) {
        // Refers to the card itself, not to the chain's element, so growing the chain leaves it
        // valid.
        const InheritingCard& child = *chain.back();
        const CardParent& parent = *child.parent;
        // The child is named only from the second step on; in the first it is the card being read.
        const std::string sought = "parent " + QuotedInNote(parent.label) + " (UUID " + parent.uuid + ")" +
                                   (chain.size() > 1 ? " of " + Named(child) : "");
        const CardIndex::Found found = index.Find(parent.uuid);
        if (found.card == nullptr) {
            inherited.notes.push_back(sought + ": " +
                                      (found.unreadable != nullptr
                                           ? *found.unreadable
                                           : std::string("neither among the cards read nor in a library")) +
                                      "; nothing inherited from it");
            break;
        }
        if (found.another != nullptr) {
            inherited.notes.push_back(sought + " is in both " + found.card->file + " and " +
                                      found.another->file + ": the first is the parent");
        }
        // A UUID met before closes a cycle. For A with parent B and B with parent A, the walk
        // stops at the second A with "A inherits from B inherits from A". As each further step
        // needs a new UUID, the loop ends.
        if (!met.insert(parent.uuid).second) {
            std::string cycle;
            for (const InheritingCard* member : chain) {
                cycle += Named(*member) + " inherits from ";
            }
            inherited.notes.push_back("a cycle of parents: " + cycle + Named(*found.card) +
                                      "; inherited only up to there");
            break;
        }
        chain.push_back(found.card);
        for (const KnownProperty& property : found.card->properties) {
            const bool set = std::any_of(inherited.properties.begin(), inherited.properties.end(),
                                         [&](const KnownProperty& own) { return own.type == property.type; });
            if (!set) {
                inherited.properties.push_back(property);
            }
        }
    }
    // Inherited properties were appended in the order of the chain, so the order by type has to be
    // restored.
    std::sort(inherited.properties.begin(), inherited.properties.end(),
              [](const KnownProperty& a, const KnownProperty& b) { return a.type < b.type; });
    // Said only for a card with a parent; for others CardEntries::Finish can give such a note.
    if (card.parent && inherited.properties.empty()) {
        inherited.notes.emplace_back(
            "none of the eight property keys has a value, in the card or its parents: a "
            "material without properties");
    }
    return inherited;
}

std::vector<std::string> UuidsIn(std::string_view text) {
    std::vector<std::string> uuids;
    for (std::size_t at = text.find('-'); at != std::string_view::npos; at = text.find('-', at + 1)) {
        // A UUID's first hyphen is its ninth character, so the candidate starts 8 before it;
        // testing at first keeps the subtraction from wrapping.
        if (at >= 8 && IsUuidAt(text, at - 8)) {
            uuids.emplace_back(text.substr(at - 8, 36));
            // Moves to the UUID's last character, so the search resumes just behind it: for one at
            // position 0, at goes from 8 to 35 and the next search starts at 36. Repeated UUIDs
            // are all returned.
            at += 27; // past its last hyphen
        }
    }
    return uuids;
}

} // namespace QEL::Tool
