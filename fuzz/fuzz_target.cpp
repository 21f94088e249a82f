// The libFuzzer entry of one driver, chosen by VELMO_FUZZ_DRIVER when compiled.

#include <cstddef>
#include <cstdint>

#include "drivers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    velmo::fuzz::VELMO_FUZZ_DRIVER(data, size);
    return 0;
}
