// libFuzzer entry point over the reader of zeziviv-map's text form.

#include "map_text_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zeziviv::checkMapText({data, size});
    return 0;
}
