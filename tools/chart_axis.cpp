// Axis ranges and ticks. Tick values are computed from whole numbers (an exponent, a count of steps), never
// accumulated, so that the same range gives the same ticks and a tick at zero is exactly zero.
#include "chart_axis.h"

#include <charconv>
#include <cmath>
#include <string>

namespace QEL::Tool {
namespace {

// The greatest exponent whose decade is at or below the value (above zero).
int DecadeAtOrBelow(double value) {
    int exponent = static_cast<int>(std::floor(std::log10(value)));
    // log10 may miss by one next to a decade.
    while (Decade(exponent) > value) {
        --exponent;
    }
    while (Decade(exponent + 1) <= value) {
        ++exponent;
    }
    return exponent;
}

// About five steps between the two.
double NiceStep(double span) {
    const double raw = span / 5;
    const double decade = Decade(static_cast<int>(std::floor(std::log10(raw))));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * decade >= raw) {
            return factor * decade;
        }
    }
    return 10 * decade;
}

} // namespace

double Decade(int exponent) {
    const std::string text = "1e" + std::to_string(exponent);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

Axis::Axis(AxisScale scale, double least, double greatest) : m_scale(scale) {
    if (scale == AxisScale::Log) {
        m_lowDecade = DecadeAtOrBelow(least);
        m_highDecade = DecadeAtOrBelow(greatest);
        if (Decade(m_highDecade) < greatest || m_highDecade == m_lowDecade) {
            ++m_highDecade;
        }
        m_low = Decade(m_lowDecade);
        m_high = Decade(m_highDecade);
        m_labelsMinor = greatest / least < 100;
        return;
    }
    if (least == greatest) {
        // One value: a range around it.
        const double half = least == 0 ? 1 : std::fabs(least) / 10;
        least -= half;
        greatest += half;
    }
    m_step = NiceStep(greatest - least);
    m_low = std::floor(least / m_step) * m_step;
    m_high = std::ceil(greatest / m_step) * m_step;
}

double Axis::Fraction(double value) const {
    if (m_scale == AxisScale::Log) {
        return (std::log10(value) - m_lowDecade) / (m_highDecade - m_lowDecade);
    }
    return (value - m_low) / (m_high - m_low);
}

std::vector<Tick> Axis::Ticks() const {
    std::vector<Tick> ticks;
    if (m_scale == AxisScale::Log) {
        for (int exponent = m_lowDecade; exponent <= m_highDecade; ++exponent) {
            ticks.push_back({Decade(exponent), true, 0});
            for (int multiplier = 2; exponent < m_highDecade && multiplier <= 9; ++multiplier) {
                ticks.push_back({multiplier * Decade(exponent), false, multiplier});
            }
        }
        return ticks;
    }
    const auto first = static_cast<long long>(std::llround(m_low / m_step));
    const auto last = static_cast<long long>(std::llround(m_high / m_step));
    for (long long k = first; k <= last; ++k) {
        // A step of 0.1 is not a double: 3 * 0.1 is 0.30000000000000004, so divide by its reciprocal's
        // multiple where that is whole.
        const double value = m_step < 1 ? static_cast<double>(k) / std::round(1 / m_step) : k * m_step;
        ticks.push_back({value, true, 0});
    }
    return ticks;
}

} // namespace QEL::Tool
