// The spellings engineers type for units that UDUNITS-2 reads otherwise or not at all, as a small table of
// rewrites. A rewrite only proposes: what is hinted is what then parses and fits, so a rule may be loose.
#include "units/unit_hints.h"

#include "text/ascii_case.h"
#include "text/ascii_words.h"
#include "text/trimming.h"

#include <array>
#include <vector>

namespace QEL::Tool {
namespace {

using Rewrite = std::optional<std::string> (*)(std::string_view text);

// No unit has a power beyond 99; more superscript digits are not an exponent meant.
constexpr std::size_t kMaxExponentDigits = 2;

constexpr std::string_view kMiddleDot = "\xC2\xB7";

// "numerator/(a b)", or without parentheses for a single factor below.
std::string Quotient(std::string numerator, const std::vector<std::string>& denominator) {
    if (numerator.empty()) {
        numerator = "1";
    }
    if (denominator.empty()) {
        return numerator;
    }
    std::string below;
    for (const std::string& factor : denominator) {
        below += (below.empty() ? "" : " ") + factor;
    }
    return numerator + "/" + (denominator.size() == 1 ? below : "(" + below + ")");
}

// A single quotient "A/B" without parentheses, as a datasheet writes one: its two sides.
std::optional<std::pair<std::string_view, std::string_view>> PlainQuotient(std::string_view text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos || text.find('/', slash + 1) != std::string_view::npos ||
        text.find_first_of("()") != std::string_view::npos) {
        return std::nullopt;
    }
    return std::pair{TrimBlanks(text.substr(0, slash)), TrimBlanks(text.substr(slash + 1))};
}

// "-", "none" or "n/a" for a ratio: no unit at all.
std::optional<std::string> NoUnitWord(std::string_view text) {
    for (std::string_view word : {"-", "none", "n/a"}) {
        if (EqualsIgnoringAsciiCase(text, word)) {
            return std::string();
        }
    }
    return std::nullopt;
}

// The factors of a product, split at blanks, '*', '.' and '·', and with hyphens also at a '-' between letters
// (before a digit it is an exponent).
std::vector<std::string_view> Factors(std::string_view text, bool hyphens) {
    std::vector<std::string_view> factors;
    std::size_t start = 0;
    const auto close = [&](std::size_t end, std::size_t separator) {
        if (end > start) {
            factors.push_back(text.substr(start, end - start));
        }
        start = end + separator;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool hyphen = hyphens && text[i] == '-' && i > 0 && IsAsciiLetter(text[i - 1]) &&
                            i + 1 < text.size() && IsAsciiLetter(text[i + 1]);
        if (text[i] == ' ' || text[i] == '*' || text[i] == '.' || hyphen) {
            close(i, 1);
        } else if (text.substr(i, kMiddleDot.size()) == kMiddleDot) {
            close(i, kMiddleDot.size());
            i += kMiddleDot.size() - 1;
        }
    }
    close(text.size(), 0);
    return factors;
}

// The digit a superscript stands for (-1 for the minus sign), and its length in bytes; nothing for another
// character.
std::optional<std::pair<int, std::size_t>> Superscript(std::string_view text) {
    static constexpr std::array<std::string_view, 11> kSuperscripts = {
        "\xE2\x81\xB0", "\xC2\xB9",     "\xC2\xB2",     "\xC2\xB3",     "\xE2\x81\xB4", "\xE2\x81\xB5",
        "\xE2\x81\xB6", "\xE2\x81\xB7", "\xE2\x81\xB8", "\xE2\x81\xB9", "\xE2\x81\xBB",
    };
    for (std::size_t digit = 0; digit < kSuperscripts.size(); ++digit) {
        if (text.substr(0, kSuperscripts[digit].size()) == kSuperscripts[digit]) {
            return std::pair{digit == 10 ? -1 : static_cast<int>(digit), kSuperscripts[digit].size()};
        }
    }
    return std::nullopt;
}

// Exponents as superscripts, which UDUNITS-2 cannot read after a minus: "W·m⁻¹·K⁻¹" as "W/(m K)", "K⁻¹" as
// "1/K". Only a plain product of powers is rewritten.
std::optional<std::string> SuperscriptExponents(std::string_view text) {
    if (text.find_first_of("/()") != std::string_view::npos) {
        return std::nullopt;
    }
    std::string numerator;
    std::vector<std::string> denominator;
    bool superscripts = false;
    for (const std::string_view factor : Factors(text, false)) {
        std::size_t baseEnd = 0;
        while (baseEnd < factor.size() && !Superscript(factor.substr(baseEnd))) {
            ++baseEnd;
        }
        // The exponent: an optional minus, then digits, up to the end of the factor.
        bool negative = false;
        int exponent = 0;
        std::size_t digits = 0;
        for (std::size_t i = baseEnd; i < factor.size();) {
            const auto superscript = Superscript(factor.substr(i));
            if (!superscript || (superscript->first < 0 && (negative || digits > 0))) {
                return std::nullopt;
            }
            negative = negative || superscript->first < 0;
            if (superscript->first >= 0) {
                exponent = exponent * 10 + superscript->first;
                ++digits;
            }
            i += superscript->second;
        }
        if (baseEnd == 0 || (baseEnd < factor.size() && digits == 0) || digits > kMaxExponentDigits) {
            return std::nullopt;
        }
        superscripts = superscripts || digits > 0;
        const std::string base(factor.substr(0, baseEnd));
        const std::string power = digits == 0 || exponent == 1 ? base : base + "^" + std::to_string(exponent);
        if (negative) {
            denominator.push_back(power);
        } else {
            numerator += (numerator.empty() ? "" : " ") + power;
        }
    }
    if (!superscripts) {
        return std::nullopt;
    }
    return Quotient(numerator, denominator);
}

// A product after a slash, which UDUNITS-2 reads as a product with the quotient: "W/m K", "W/m·K", "W/m-K",
// "J/kg.K" are W K/m and J K/kg, meant as "W/(m K)" and "J/(kg K)".
std::optional<std::string> ProductAfterSlash(std::string_view text) {
    const auto quotient = PlainQuotient(text);
    if (!quotient) {
        return std::nullopt;
    }
    const std::vector<std::string_view> below = Factors(quotient->second, true);
    if (below.size() < 2) {
        return std::nullopt;
    }
    return Quotient(std::string(quotient->first), std::vector<std::string>(below.begin(), below.end()));
}

// Kelvin glued to the unit before it below a slash: "W/mK" is watts per millikelvin, meant as "W/(m K)".
std::optional<std::string> GluedKelvin(std::string_view text) {
    const auto quotient = PlainQuotient(text);
    if (!quotient) {
        return std::nullopt;
    }
    const std::string_view below = quotient->second;
    if (below.size() < 2 || below.back() != 'K') {
        return std::nullopt;
    }
    for (const char c : below) {
        if (!IsAsciiLetter(c)) {
            return std::nullopt;
        }
    }
    return Quotient(std::string(quotient->first), {std::string(below.substr(0, below.size() - 1)), "K"});
}

// Each word (a run of ASCII letters) spelt as the table says, ignoring case: the rewrite, or nothing when no
// word changes.
template <std::size_t Count>
std::optional<std::string>
RespellWords(std::string_view text,
             const std::array<std::pair<std::string_view, std::string_view>, Count>& table) {
    bool changed = false;
    std::string result = RespellAsciiWords(text, [&](std::string_view word) {
        for (const auto& [typed, meant] : table) {
            if (EqualsIgnoringAsciiCase(word, typed) && word != meant) {
                word = meant;
                changed = true;
            }
        }
        return std::string(word);
    });
    if (!changed) {
        return std::nullopt;
    }
    return result;
}

// A pressure's prefix in another case: "Gpa", "Mpa", "kpa", "KPa" (kelvin pascals) are GPa, MPa, kPa. "mpa"
// means megapascals on a datasheet, not millipascals.
std::optional<std::string> PascalCase(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kPascals = {{
        {"pa", "Pa"},
        {"kpa", "kPa"},
        {"mpa", "MPa"},
        {"gpa", "GPa"},
    }};
    return RespellWords(text, kPascals);
}

// The pound as a mass, which UDUNITS-2 calls lb.
std::optional<std::string> PoundMass(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 1> kPound = {{{"lbm", "lb"}}};
    return RespellWords(text, kPound);
}

// UDUNITS-2's gal is the galileo, an acceleration; a datasheet's is the gallon.
std::optional<std::string> Gallon(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 1> kGallon = {
        {{"gal", "gallon"}}};
    return RespellWords(text, kGallon);
}

// The pound of a pressure (psi written out as lb/in^2) is the pound-force.
std::optional<std::string> PoundForce(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 1> kPound = {{{"lb", "lbf"}}};
    return RespellWords(text, kPound);
}

// In the order their hints are preferred; a later rule also rewrites what the earlier ones made.
constexpr std::array<Rewrite, 8> kRewrites = {
    NoUnitWord, SuperscriptExponents, ProductAfterSlash, GluedKelvin, PascalCase, PoundMass,
    Gallon,     PoundForce,
};

} // namespace

std::optional<std::string> UnitHint(const SiValues& si, int type, std::string_view unit) {
    std::vector<std::string> candidates = {std::string(TrimBlanks(unit))};
    for (const Rewrite rewrite : kRewrites) {
        const std::size_t known = candidates.size();
        for (std::size_t i = 0; i < known; ++i) {
            if (auto rewritten = rewrite(candidates[i])) {
                candidates.push_back(std::move(*rewritten));
            }
        }
    }
    // The first one is the text itself.
    for (std::size_t i = 1; i < candidates.size(); ++i) {
        if (si.Read(type, 1.0, candidates[i]).fit == UnitFit::Fits) {
            return candidates[i];
        }
    }
    return std::nullopt;
}

} // namespace QEL::Tool
