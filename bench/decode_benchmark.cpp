// Decoding code page 932 text, against a plain copy of the same bytes, at 1 and 8 MB: the card
// history's reader decodes a whole file this way when it is not UTF-8.

#include <string>

#include "bench_util.h"
#include "storage/text_field.h"

namespace velmo::bench {
namespace {

// Returns: `size` bytes of a UTF-8 history with Shift_JIS lines among them, and, when `junk`, bytes
// that are neither (every other byte starts no character): the two shapes that a card reader or a
// mistaken file gives.
std::string Bytes(std::size_t size, bool junk)
{
    const std::string line = junk ? std::string("\xFF\x80\xA0\xFD", 4) + "a,b\n"
                                  : "2026/12/14,\x90\x56\x8F\x68,\x93\x8C\x8B\x9E,-208,24970\n";
    std::string bytes;
    bytes.reserve(size + line.size());
    while (bytes.size() < size)
        bytes += bytes.size() % (64 * line.size()) == 0 ? "2026/12/14,\xE6\x96\xB0\xE5\xAE\xBF\n" : line;
    bytes.resize(size);
    return bytes;
}

void Decode(benchmark::State& state, bool junk)
{
    const std::string bytes = Bytes(static_cast<std::size_t>(state.range(0)) << 20, junk);
    SideBySide(
        state,
        [&] {
            std::string copy = bytes;
            benchmark::DoNotOptimize(copy.data());
        },
        [&] { benchmark::DoNotOptimize(storage::DecodeCodePage932(bytes)); });
}

void DecodeShiftJis(benchmark::State& state)
{
    Decode(state, false);
}

void DecodeJunk(benchmark::State& state)
{
    Decode(state, true);
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(DecodeShiftJis)->Apply(Sizes);
BENCHMARK(DecodeJunk)->Apply(Sizes);

}  // namespace
}  // namespace velmo::bench
