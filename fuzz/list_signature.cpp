// Any bytes as a "<list>.sig" file from the content server: decoded, and when it decodes,
// checked against a list with a fixed key. Only a signature made with the key may pass, and a
// decoded file must encode back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "content/ListSignature.h"

using lumora::Ed25519Key;
using lumora::ListSignature;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Ed25519Key key = Ed25519Key::Generate();
    static const std::string list = "a.txt|0cc175b9c0f1b6a831c399e269772661|1\n";
    const std::span<const uint8_t> listBytes(reinterpret_cast<const uint8_t*>(list.data()),
                                             list.size());
    ListSignature sig;
    std::string error;
    if (!ListSignature::Decode(std::span<const uint8_t>(data, size), sig, error)) return 0;
    if (sig.Encode() != std::vector<uint8_t>(data, data + size)) __builtin_trap();
    if (sig.Verify(key, "files.txt", listBytes)) __builtin_trap();  // a forged signature passed
    return 0;
}
