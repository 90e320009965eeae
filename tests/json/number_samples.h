// Test helper: the doubles that number printing is proved on, edge values and seeded random draws, shared by
// the tests that read printed numbers back.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace QEL::Testing {

// Both signs of: zero, the limits, the subnormal ends, every power of two and of ten, and the neighbourhoods
// of the 32-bit bounds and of one million, where the printer switches forms.
inline std::vector<double> EdgeDoubles() {
    using limits = std::numeric_limits<double>;
    std::vector<double> values = {0.0,
                                  limits::min(),
                                  limits::max(),
                                  limits::denorm_min(),
                                  std::nextafter(limits::min(), 0.0), // largest subnormal
                                  limits::epsilon(),
                                  1.0000000000000002,
                                  0.99999999999999989,
                                  1e-20,
                                  0.1,
                                  1.0 / 3.0};
    for (int exponent = -1074; exponent <= 1023; ++exponent) {
        values.push_back(std::ldexp(1.0, exponent));
    }
    for (int exponent = -323; exponent <= 308; ++exponent) {
        values.push_back(std::strtod(("1e" + std::to_string(exponent)).c_str(), nullptr));
    }
    for (const double center : {2147483647.0, 2147483648.0, 2147483649.0, 1e6, 999999.0}) {
        double below = center;
        double above = center;
        for (int step = 0; step < 4; ++step) {
            values.push_back(below);
            values.push_back(above);
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, limits::infinity());
        }
        values.push_back(center + 0.5);
        values.push_back(center - 0.5);
    }
    std::vector<double> withSigns;
    for (const double value : values) {
        withSigns.push_back(value);
        withSigns.push_back(-value);
    }
    return withSigns;
}

// A seeded stream of finite doubles. Random bit patterns cover every magnitude; subnormals, 32-bit integers
// and short decimals are rare among them, so every fourth draw is of each of those kinds.
class RandomDoubles {
  public:
    explicit RandomDoubles(std::uint64_t seed) : m_random(seed) {}

    double Next() {
        for (;;) {
            const std::uint64_t bits = m_random();
            double value = std::bit_cast<double>(bits);
            switch (m_count++ % 4) {
            case 1:
                value = std::bit_cast<double>(bits & 0x800FFFFFFFFFFFFFull);
                break;
            case 2:
                value = static_cast<double>(static_cast<std::int32_t>(bits));
                break;
            case 3:
                value = static_cast<double>(static_cast<std::int32_t>(bits) % 1000000) / 1000.0;
                break;
            default:
                break;
            }
            if (std::isfinite(value)) {
                return value;
            }
        }
    }

  private:
    std::mt19937_64 m_random;
    std::uint64_t m_count = 0;
};

} // namespace QEL::Testing
