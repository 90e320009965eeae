// A key outside the eight whose value starts like a number is named, mistyped or not: a card's own program
// would read it as a quantity, so a document without it has lost something. A value of the eight that is not
// a number is a note and no property.
#include "formats/card_entries.h"

#include "formats/fcmat_keys.h"
#include "numbers/decimal_numbers.h"
#include "text/cut_list.h"
#include "text/escaping.h"
#include "text/trimming.h"

#include <algorithm>

namespace QEL::Tool {
namespace {

// A number that ends where a sign, digit, point or comma goes on ("13.59-6", "1,2,3") is not the whole of a
// number: a mistyped value, not a number and a unit.
std::optional<LeadingNumber> ReadValueNumber(std::string_view value) {
    const std::optional<LeadingNumber> number = ReadLeadingNumber(value, true);
    if (!number ||
        (number->length < value.size() &&
         std::string_view("+-.,0123456789").find(value[number->length]) != std::string_view::npos)) {
        return std::nullopt;
    }
    return number;
}

} // namespace

CardEntries::CardEntries(std::string_view fallbackName, const NoteSink& note) : m_note(note) {
    m_material.name = std::string(fallbackName);
}

void CardEntries::Add(const std::string& key, std::string_view value, std::size_t line, bool descriptive) {
    const Entry read{std::string(value), line, descriptive, line};
    auto [entry, added] = m_entries.try_emplace(key, read);
    if (!added) {
        const std::size_t firstLine = entry->second.firstLine;
        Note(line, QuotedInNote(key) + " given again (first on line " + std::to_string(firstLine) +
                       "): this later value counts");
        entry->second = read;
        entry->second.firstLine = firstLine;
        return;
    }
    m_order.push_back(key);
}

void CardEntries::Note(std::size_t line, const std::string& text) const {
    m_note("line " + std::to_string(line) + ": " + text);
}

ImportedMaterial CardEntries::Finish(bool noteWithoutProperties) {
    if (m_name && !m_name->empty()) {
        m_material.name = *m_name;
    }
    CutList unknown;
    for (const std::string& key : m_order) {
        const Entry& entry = m_entries.at(key);
        if (const std::optional<int> type = FcmatKeyType(key)) {
            ReadProperty(key, *type, entry);
        } else if (!entry.descriptive && !IsCardMetadataKey(key) && ReadLeadingNumber(entry.value, true)) {
            unknown.Add(QuotedInNote(key));
        }
    }
    if (!unknown.Empty()) {
        m_note("keys with a number that no document property holds, not imported: " + unknown.Text());
    }
    if (noteWithoutProperties && m_material.properties.empty()) {
        m_note(std::string(kNoPropertyKey));
    }
    std::sort(m_material.properties.begin(), m_material.properties.end(),
              [](const KnownProperty& a, const KnownProperty& b) { return a.type < b.type; });
    return std::move(m_material);
}

void CardEntries::ReadProperty(const std::string& key, int type, const Entry& entry) {
    if (entry.value.empty()) {
        return;
    }
    const std::optional<LeadingNumber> number = ReadValueNumber(entry.value);
    if (!number) {
        Note(entry.line, key + " " + QuotedInNote(entry.value) + " is not a number: no property");
        return;
    }
    if (number->range == NumberRange::Overflow) {
        Note(entry.line, key + " " + QuotedInNote(entry.value) + " " + std::string(kBeyondADouble));
        return;
    }
    if (number->range == NumberRange::Underflow) {
        Note(entry.line, key + " " + QuotedInNote(entry.value) + " " + std::string(kBelowADouble));
    }
    if (number->decimalComma) {
        Note(entry.line, key + " " + QuotedInNote(entry.value) + ": the decimal comma is read as a point");
    }
    m_material.properties.push_back(
        {type, number->value, std::string(TrimBlanks(std::string_view(entry.value).substr(number->length)))});
}

} // namespace QEL::Tool
