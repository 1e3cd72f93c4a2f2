/*
 * Turns an update journal into text and back, refusing text that is damaged or incomplete.
 * Serialize writes a format line, the generation, one line per entry and a closing line with the
 * entry count and an MD5 of all the text before it. Parse checks that closing line first and only
 * then reads the body from the top.
 */
#include "hotupdate/UpdateJournal.h"

#include <span>

#include "content/Md5.h"
#include "content/ResourceList.h"

namespace lumora {
namespace {

constexpr std::string_view kMagic = "lumora-journal 1";
constexpr size_t kMaxEntries = 1000000;

std::string Md5Of(std::string_view text) {
    return Md5Hex(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// Uppercase digits are refused.
bool IsMd5(std::string_view s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool Fail(std::string& why, std::string text) {
    why = std::move(text);
    return false;
}

}  // namespace

// Checks nothing itself: Parse takes back only a generation and entry sums of 32 lowercase hex
// digits.
std::string UpdateJournal::Serialize() const {
    std::string body;
    body.append(kMagic).append("\ngeneration ").append(generation).append("\n");
    for (const Entry& e : entries)
        body.append("file ")
            .append(e.hadOld ? "1 " : "0 ")
            .append(e.md5)
            .append(" ")
            .append(e.path)
            .append("\n");
    // Taken before the closing line is added, so it covers the body up to and including its last
    // line break, the same range Parse hashes.
    const std::string sum = Md5Of(body);
    body.append("end ").append(std::to_string(entries.size())).append(" ").append(sum).append("\n");
    return body;
}

bool UpdateJournal::Parse(std::string_view text, UpdateJournal& out, std::string& why) {
    // Cleared first, then filled line by line: after a later failure it may hold part of the
    // journal, so use it only when the result is true.
    out = {};
    // The closing line first: without it the rest cannot be trusted.
    if (!text.ends_with("\n")) return Fail(why, "cut short (no closing line)");
    // Starts the search before the final line break, to find the one that ends the body. With no
    // such break the whole text is the closing line and the body is empty.
    const size_t lastStart = text.rfind('\n', text.size() - 2);
    const size_t endAt = lastStart == std::string_view::npos ? 0 : lastStart + 1;
    const std::string_view body = text.substr(0, endAt);
    std::string_view last = text.substr(endAt, text.size() - endAt - 1);
    if (!last.starts_with("end ")) return Fail(why, "cut short (no closing line)");
    last.remove_prefix(4);
    const size_t sp = last.find(' ');
    // sp is also the number of digits in the count: "12 " gives 2. Seven digits are enough for
    // kMaxEntries and keep the sum below from overflowing.
    if (sp == std::string_view::npos || sp == 0 || sp > 7) return Fail(why, "bad closing line");
    // One spelling per count ("02" is refused), so a journal that reads is the one written.
    if (sp > 1 && last[0] == '0') return Fail(why, "bad closing line");
    size_t count = 0;
    for (char c : last.substr(0, sp)) {
        if (c < '0' || c > '9') return Fail(why, "bad closing line");
        count = count * 10 + static_cast<size_t>(c - '0');
    }
    if (last.substr(sp + 1) != Md5Of(body)) return Fail(why, "checksum does not match");

    size_t at = 0;
    size_t lineNo = 0;
    while (at < body.size()) {
        // The body is empty or ends in a line break, so this search always finds one.
        const size_t nl = body.find('\n', at);
        const std::string_view line = body.substr(at, nl - at);
        at = nl + 1;
        ++lineNo;
        if (lineNo == 1) {
            if (line != kMagic) return Fail(why, "not an update journal");
        } else if (lineNo == 2) {
            if (!line.starts_with("generation ")) return Fail(why, "no generation line");
            out.generation = std::string(line.substr(11));
            if (!IsMd5(out.generation)) return Fail(why, "bad generation");
        } else {
            // "file F MD5 PATH": the path is the rest of the line, blanks included.
            if (line.size() < 5 + 2 + 33 + 1 || !line.starts_with("file ") ||
                (line[5] != '0' && line[5] != '1') || line[6] != ' ' || line[39] != ' ')
                return Fail(why, "bad line " + std::to_string(lineNo));
            // The line has at least 41 characters here: the flag is at 5, the MD5 at 7 to 38 and
            // the path from 40 on, so the path has at least one character.
            Entry e;
            e.hadOld = line[5] == '1';
            e.md5 = std::string(line.substr(7, 32));
            e.path = std::string(line.substr(40));
            if (!IsMd5(e.md5)) return Fail(why, "bad line " + std::to_string(lineNo));
            // GenerationSwitch appends these paths to the data folder when it moves or deletes
            // files, so one that leads outside refuses the whole journal.
            if (!ResourceList::IsSafeRelative(e.path))
                return Fail(why, "refused path in line " + std::to_string(lineNo));
            if (out.entries.size() >= kMaxEntries) return Fail(why, "too many entries");
            out.entries.push_back(std::move(e));
        }
    }
    // Catches a body that is empty or stops after the format line, which a matching checksum alone
    // would let through.
    if (lineNo < 2) return Fail(why, "cut short (no generation line)");
    if (count != out.entries.size()) return Fail(why, "entry count does not match");
    return true;
}

}  // namespace lumora
