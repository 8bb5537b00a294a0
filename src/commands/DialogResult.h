#pragma once

#include <QString>
#include <cstdint>

// The answer of the last small dialog (code entry, list choice, period), shared by the whole
// program: OK sets both, Cancel (or closing the dialog) sets only DialogResult, so callers test
// DialogResult before they read DialogText.
namespace DialogResults {
constexpr std::uint8_t Ok = 1;
constexpr std::uint8_t Cancel = 2;
} // namespace DialogResults

extern std::uint8_t DialogResult;
extern QString DialogText;
