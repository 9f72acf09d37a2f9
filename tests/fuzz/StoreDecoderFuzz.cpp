// Any bytes found in the save file must decode to a record or to nothing, never
// crash or leak; a record that decodes encodes again, and decodes to the same
// record, so whatever the game reads it can also write back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/shell/FileStoreProvider.h"

using emberkin::platform::decodeStoreRecord;
using emberkin::platform::encodeStoreRecord;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto record = decodeStoreRecord(text);
    if (!record) return 0;
    auto encoded = encodeStoreRecord(*record);
    if (!encoded) __builtin_trap();
    auto again = decodeStoreRecord(*encoded);
    if (!again || *again != *record) __builtin_trap();
    return 0;
}
