// libFuzzer entry point over the map reader.

#include "map_reader_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zeziviv::checkMapReader({data, size});
    return 0;
}
