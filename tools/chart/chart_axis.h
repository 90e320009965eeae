// One axis of a chart: its range from the values it shows, where a value lies along it, and its ticks.
#pragma once

#include <vector>

namespace QEL::Tool {

enum class AxisScale { Log, Linear };

struct Tick {
    double value;
    bool major;     // a decade of a log axis, every tick of a linear one
    int multiplier; // of a log axis' minor tick: 2 to 9 times the decade below; 0 otherwise
};

class Axis {
  public:
    // The values' least and greatest, finite, and above zero on a log axis. A log axis runs from the decade
    // at or below the least to the decade at or above the greatest, one decade at least; a linear axis from
    // and to multiples of its tick step (1, 2 or 5 times a power of ten, for about five steps).
    Axis(AxisScale scale, double least, double greatest);

    AxisScale Scale() const { return m_scale; }
    double Low() const { return m_low; }
    double High() const { return m_high; }

    // 0 at Low(), 1 at High(); on a log axis in proportion to the logarithm.
    double Fraction(double value) const;

    // From low to high, ends included.
    std::vector<Tick> Ticks() const;

    // Whether the minor ticks of a log axis carry labels: where the values span less than two decades, so
    // that the decades alone would give too few.
    bool LabelsMinorTicks() const { return m_labelsMinor; }

  private:
    AxisScale m_scale;
    double m_low = 0;
    double m_high = 0;
    double StepValue(long long steps) const;

    int m_stepFactor = 1; // linear: a step is this times 10^m_stepExponent
    int m_stepExponent = 0;
    long long m_firstStep = 0; // linear: Low() and High() in steps
    long long m_lastStep = 0;
    int m_lowDecade = 0;  // log: the exponent of Low()
    int m_highDecade = 0; // log: the exponent of High()
    bool m_labelsMinor = false;
};

// 10 to the power, as exactly as a double holds it (the nearest double to the decimal 1eN).
double Decade(int exponent);

} // namespace QEL::Tool
