// Axis ranges and ticks. Tick values are computed from whole numbers (an exponent, a count of steps), never
// accumulated, so that the same range gives the same ticks and a tick at zero is exactly zero.
#include "chart/chart_axis.h"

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
    // About five steps between the two: 1, 2 or 5 times a power of ten.
    const double raw = (greatest - least) / 5;
    m_stepExponent = static_cast<int>(std::floor(std::log10(raw)));
    m_stepFactor = 10;
    for (const int factor : {1, 2, 5}) {
        if (factor * Decade(m_stepExponent) >= raw) {
            m_stepFactor = factor;
            break;
        }
    }
    const double step = StepValue(1);
    m_firstStep = static_cast<long long>(std::floor(least / step));
    m_lastStep = static_cast<long long>(std::ceil(greatest / step));
    m_low = StepValue(m_firstStep);
    m_high = StepValue(m_lastStep);
}

double Axis::StepValue(long long steps) const {
    // k times 0.1 is not k / 10 in doubles (3 * 0.1 is 0.30000000000000004): a whole number divided by a
    // power of ten is the nearest double to the decimal.
    const double whole = static_cast<double>(steps * m_stepFactor);
    return m_stepExponent < 0 ? whole / Decade(-m_stepExponent) : whole * Decade(m_stepExponent);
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
    for (long long k = m_firstStep; k <= m_lastStep; ++k) {
        ticks.push_back({StepValue(k), true, 0});
    }
    return ticks;
}

} // namespace QEL::Tool
