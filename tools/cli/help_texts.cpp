/*
 * Builds short phrases for the commands' help by walking the quantity table and a list of unit
 * fits and joining the words found with WordList, so that the wording follows the tables.
 */
#include "cli/help_texts.h"

#include "material/quantities.h"
#include "text/word_list.h"
#include "units/si_values.h"

#include <algorithm>
#include <vector>

namespace QEL::Tool {
namespace {

// Each text once, in the order given.
void AddOnce(std::vector<std::string>& words, std::string_view word) {
    if (std::find(words.begin(), words.end(), word) == words.end()) {
        words.emplace_back(word);
    }
}

} // namespace

std::string KnownTypes() {
    return std::to_string(MaterialExtensionData::kFirstKnownType) + " to " +
           std::to_string(MaterialExtensionData::kLastKnownType);
}

std::string QuantityNames(std::string_view last, std::optional<ValueBound> bound) {
    std::vector<std::string> names;
    for (int type = 0; type < kKnownTypeCount; ++type) {
        // KnownQuantity is dereferenced unchecked, so each type from 0 up to, but not including,
        // kKnownTypeCount must have a quantity.
        if (!bound || KnownQuantity(type)->bound == *bound) {
            names.emplace_back(KnownQuantity(type)->name);
        }
    }
    return WordList(names, last);
}

std::string SiUnits() {
    std::vector<std::string> units;
    for (int type = 0; type < kKnownTypeCount; ++type) {
        AddOnce(units, KnownQuantity(type)->siUnit);
    }
    return WordList(units, ", ");
}

std::string UnitFitWords() {
    std::vector<std::string> words;
    // This list is kept by hand: a fit left out here is missing from the help. Fits that share a
    // word give it once.
    for (const UnitFit fit :
         {UnitFit::Unparsed, UnitFit::TooLong, UnitFit::Dimension, UnitFit::Empty, UnitFit::Overflow}) {
        AddOnce(words, FitWord(fit));
    }
    return WordList(words, " or ");
}

} // namespace QEL::Tool
