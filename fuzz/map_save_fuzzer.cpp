// libFuzzer entry point over saving a map onto an existing file.

#include "map_save_check.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string folder = [] {
        char name[] = "/tmp/map-save-fuzzer.XXXXXX";
        if (!::mkdtemp(name))
            std::abort();
        return std::string(name);
    }();
    zeziviv::checkMapSave({data, size}, folder);
    return 0;
}
