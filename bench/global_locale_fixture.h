// A benchmark fixture that makes C.UTF-8 the process's global locale for the run and puts the previous one
// back, so that a second registration of a case shows whether the process's locale costs the library
// anything.
#pragma once

#include <benchmark/benchmark.h>

#include <locale>
#include <optional>
#include <stdexcept>

namespace QEL::Bench {

class CUtf8GlobalLocale : public benchmark::Fixture {
  public:
    void SetUp(benchmark::State& state) override {
        try {
            m_previous = std::locale::global(std::locale("C.UTF-8"));
        } catch (const std::runtime_error&) {
            state.SkipWithError("the C.UTF-8 locale is not installed on this machine");
        }
    }

    void TearDown(benchmark::State&) override {
        if (m_previous) {
            std::locale::global(*m_previous);
            m_previous.reset();
        }
    }

  private:
    std::optional<std::locale> m_previous;
};

} // namespace QEL::Bench
