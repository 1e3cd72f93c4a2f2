/*
 * Scrambles bytes by XOR with a repeating 99-byte key and puts a marker byte in front, so that
 * scrambled and plain data can be told apart. The key is read from the environment on first use,
 * or set by SetKeyText, and expanded into a read-only KeyState shared by later calls. A mutex
 * guards the pointer to it, while the XOR itself runs without the lock. Encoding and decoding both
 * end in ApplyKeyStream, since applying the same key twice restores the input.
 */
#include "content/Scrambler.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>

namespace lumora {

namespace {

// Our own key text; deployments override it through the setting.
constexpr std::string_view kDefaultKey =
    "yjdy*k/.17jwFe%~N'vIe'+bfeh&uHN+8C{YJe$.vc+t_!%^=mPvXHtC/"
    ")$oI-gm1mq2{[U`kATTV7GCrav7ZLj#zCZ@([5*|&m";
static_assert(kDefaultKey.size() == Scrambler::kKeyLength);

// D repeated over a span that is a multiple of both 99 and 64, plus one more key length so that
// a run may start at any key offset and still read a whole span contiguously.
constexpr std::size_t kSpan = Scrambler::kKeyLength * 64;

// e holds the key text as it stands, d the same bytes rotated left by one, and stream repeats d.
// The data is XORed with d, so its first byte meets the second character of the key.
struct KeyState {
    std::string text;
    std::uint8_t e[Scrambler::kKeyLength];
    std::uint8_t d[Scrambler::kKeyLength];
    alignas(64) std::uint8_t stream[kSpan + Scrambler::kKeyLength];
};

// Reads kKeyLength characters without a bounds check, so the text must have passed IsValidKeyText
// or be the built-in key.
std::shared_ptr<const KeyState> MakeState(std::string_view text) {
    auto s = std::make_shared<KeyState>();
    s->text.assign(text);
    for (std::size_t k = 0; k < Scrambler::kKeyLength; ++k) {
        s->e[k] = static_cast<std::uint8_t>(text[k]);
        s->d[k] = static_cast<std::uint8_t>(text[(k + 1) % Scrambler::kKeyLength]);
    }
    for (std::size_t k = 0; k < sizeof s->stream; ++k)
        s->stream[k] = s->d[k % Scrambler::kKeyLength];
    return s;
}

// The key variable wins over the key file, and the built-in key comes last. A variable set to an
// empty string counts as unset.
std::string ReadKeySetting() {
    if (const char* v = std::getenv(Scrambler::kKeyVariable); v && *v) {
        std::string text = v;
        if (!Scrambler::IsValidKeyText(text))
            throw ScrambleError(std::string(Scrambler::kKeyVariable) +
                                " must be 99 printable ASCII characters");
        return text;
    }
    if (const char* f = std::getenv(Scrambler::kKeyFileVariable); f && *f) {
        std::ifstream in(f, std::ios::binary);
        if (!in) throw ScrambleError(std::string("cannot read the key file ") + f);
        std::ostringstream ss;
        ss << in.rdbuf();
        std::string text = ss.str();
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        // Trailing line breaks were removed above, so a final newline in the file does not count
        // as a 100th character.
        if (!Scrambler::IsValidKeyText(text))
            throw ScrambleError(std::string("the key file ") + f +
                                " must hold 99 printable ASCII characters");
        return text;
    }
    return std::string(kDefaultKey);
}

// Guards both g_state and the function behind WarningSink.
std::mutex g_mutex;
std::shared_ptr<const KeyState> g_state;
// Set while statics are still being made (by a program's registration), so kept in a function.
std::function<void(const std::string&)>& WarningSink() {
    static std::function<void(const std::string&)> sink;
    return sink;
}

void Warn(const std::string& line) {
    std::function<void(const std::string&)> sink;
    {
        // The sink is copied under the lock and called after it is released. g_mutex is not
        // recursive, so a sink that calls back into Scrambler would otherwise deadlock.
        std::lock_guard lock(g_mutex);
        sink = WarningSink();
    }
    if (sink)
        sink(line);
    else
        std::cerr << line << '\n';
}

// Builds the key state on first use. The returned shared_ptr keeps that state alive for the caller
// even if SetKeyText or ResetKey replaces it meanwhile.
std::shared_ptr<const KeyState> State() {
    std::string rejected;
    std::shared_ptr<const KeyState> state;
    {
        std::lock_guard lock(g_mutex);
        if (!g_state) {
            try {
                g_state = MakeState(ReadKeySetting());
            } catch (const ScrambleError& e) {
                rejected = e.what();
                g_state = MakeState(kDefaultKey);
            }
        }
        state = g_state;
    }
    // A bad setting must not take the player down: say so once (outside the lock) and go on
    // with the built-in key.
    if (!rejected.empty()) Warn(rejected + "; using the built-in key");
    return state;
}

using V16 = std::uint8_t __attribute__((vector_size(16)));

// Goes through memcpy because the data may start at any address, and so may the key, whose offset
// depends on the position.
inline V16 Load16(const std::uint8_t* p) {
    V16 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void Store16(std::uint8_t* p, V16 v) {
    std::memcpy(p, &v, sizeof v);
}

// out = in XOR key over n bytes, 64 bytes per step; key holds at least n bytes.
inline void XorRun(const std::uint8_t* in, std::uint8_t* out, const std::uint8_t* key,
                   std::size_t n) {
    std::size_t i = 0;
    // Input is read before the output at the same index is written, so out may equal in or lie
    // below it, as DecodeInPlace needs. An out above an overlapping in would overwrite bytes not
    // yet read.
    for (; i + 64 <= n; i += 64) {
        V16 a = Load16(in + i) ^ Load16(key + i);
        V16 b = Load16(in + i + 16) ^ Load16(key + i + 16);
        V16 c = Load16(in + i + 32) ^ Load16(key + i + 32);
        V16 d = Load16(in + i + 48) ^ Load16(key + i + 48);
        Store16(out + i, a);
        Store16(out + i + 16, b);
        Store16(out + i + 32, c);
        Store16(out + i + 48, d);
    }
    for (; i < n; ++i) out[i] = in[i] ^ key[i];
}

// The callers look at bytes[0] next, which an empty input does not have.
void RequireInput(std::span<const std::uint8_t> bytes, const char* what) {
    if (bytes.empty()) throw ScrambleError(std::string(what) + ": empty input");
}

}  // namespace

// An empty function brings back the default, which is writing to std::cerr.
void Scrambler::SetWarningSink(std::function<void(const std::string&)> sink) {
    std::lock_guard lock(g_mutex);
    WarningSink() = std::move(sink);
}

std::string_view Scrambler::DefaultKeyText() {
    return kDefaultKey;
}

std::string Scrambler::KeyText() {
    return State()->text;
}

std::string Scrambler::SettingError() {
    // Read the setting afresh, without logging: the tools report it themselves.
    try {
        ReadKeySetting();
        return {};
    } catch (const ScrambleError& e) {
        return e.what();
    }
}

bool Scrambler::IsValidKeyText(std::string_view text) {
    if (text.size() != kKeyLength) return false;
    for (unsigned char c : text)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

void Scrambler::SetKeyText(std::string_view text) {
    if (!IsValidKeyText(text))
        throw ScrambleError("a scrambler key must be 99 printable ASCII characters");
    // Built before the lock is taken, so other threads wait only for the pointer swap. A transform
    // already running finishes with the old key.
    auto s = MakeState(text);
    std::lock_guard lock(g_mutex);
    g_state = std::move(s);
}

// The next use reads the setting again, and a bad one is then reported again.
void Scrambler::ResetKey() {
    std::lock_guard lock(g_mutex);
    g_state.reset();
}

std::vector<std::uint8_t> Scrambler::yyye() {
    auto s = State();
    return {s->e, s->e + kKeyLength};
}

std::vector<std::uint8_t> Scrambler::yyyd() {
    auto s = State();
    return {s->d, s->d + kKeyLength};
}

// position is the offset of in within the whole data, so a long input can be handled in pieces. A
// piece starting at byte 200 begins at key offset 200 % 99 = 2.
void Scrambler::ApplyKeyStream(const std::uint8_t* in, std::uint8_t* out, std::size_t n,
                               std::size_t position) {
    auto s = State();
    const std::uint8_t* key = s->stream + position % kKeyLength;
    while (n > 0) {
        // kSpan is 99 * 64 = 6336, a whole number of key lengths, so key stays valid for the next
        // run without being moved.
        std::size_t run = n < kSpan ? n : kSpan;
        XorRun(in, out, key, run);
        in += run;
        out += run;
        n -= run;
    }
}

std::vector<std::uint8_t> Scrambler::byteEncoding(std::span<const std::uint8_t> bytes) {
    RequireInput(bytes, "byteEncoding");
    // Data that already starts with the marker is returned as it is, so encoding a second time
    // changes nothing.
    if (bytes[0] == kMarker) return {bytes.begin(), bytes.end()};
    std::vector<std::uint8_t> out(bytes.size() + 1);
    out[0] = kMarker;
    ApplyKeyStream(bytes.data(), out.data() + 1, bytes.size());
    return out;
}

std::vector<std::uint8_t> Scrambler::byteDecoding(std::span<const std::uint8_t> bytes) {
    RequireInput(bytes, "byteDecoding");
    // Unmarked data passes through unchanged, so callers can hand over plain and scrambled content
    // alike. A lone marker byte decodes to an empty result.
    if (bytes[0] != kMarker) return {bytes.begin(), bytes.end()};
    std::vector<std::uint8_t> out(bytes.size() - 1);
    ApplyKeyStream(bytes.data() + 1, out.data(), out.size());
    return out;
}

void Scrambler::EncodeInPlace(std::vector<std::uint8_t>& bytes) {
    RequireInput(bytes, "byteEncoding");
    if (bytes[0] == kMarker) return;
    // The marker is inserted first, which moves the data up by one, and the XOR then works on each
    // byte in its final place.
    bytes.insert(bytes.begin(), kMarker);
    ApplyKeyStream(bytes.data() + 1, bytes.data() + 1, bytes.size() - 1);
}

void Scrambler::DecodeInPlace(std::vector<std::uint8_t>& bytes) {
    RequireInput(bytes, "byteDecoding");
    if (bytes[0] != kMarker) return;
    // Decode shifted down by one in a single pass: out[k] = in[k + 1] ^ D[k].
    ApplyKeyStream(bytes.data() + 1, bytes.data(), bytes.size() - 1);
    // The result is one byte shorter than the input, so the last slot holds a leftover. Three
    // bytes, marker included, decode into slots 0 and 1, and slot 2 is dropped.
    bytes.pop_back();
}

}  // namespace lumora
