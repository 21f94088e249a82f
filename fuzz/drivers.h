#pragma once
// One driver per stored file: each writes the given bytes as that file into a scratch data
// directory and runs every operation that reads it. Used by the libFuzzer targets and by the
// test that replays their findings.

#include <cstddef>
#include <cstdint>

namespace velmo::fuzz {

void Settings(const std::uint8_t* data, std::size_t size);     // Velmo.ini
void UsageDays(const std::uint8_t* data, std::size_t size);    // Day.dat
void SpecialDays(const std::uint8_t* data, std::size_t size);  // SpDay.dat
void Routes(const std::uint8_t* data, std::size_t size);       // Velmo.dat
// A route search's result, as pasted into the route form.
void RouteSearchText(const std::uint8_t* data, std::size_t size);
// Not a stored file: a card's ride history, read from a file or pasted, and what it would change.
void IcHistory(const std::uint8_t* data, std::size_t size);

}  // namespace velmo::fuzz
