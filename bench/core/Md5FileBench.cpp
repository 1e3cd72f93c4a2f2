// md5file throughput against md5sum over the same 200 MB file, in one run: both read the file
// from the page cache; the best of several alternating rounds counts for each.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/Util.h"
#include "support/Bench.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// Returns the digest md5sum prints: the first 32 characters, ahead of the file name. If the
// command cannot start, the result is empty and will not match ours.
std::string RunMd5sum(const std::string& file) {
    std::string cmd = "md5sum '" + file + "'";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[256];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        pclose(p);
    }
    return out.substr(0, 32);
}

}  // namespace

int main() {
    constexpr size_t kSize = 200u * 1024 * 1024;
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char templ[] = "/tmp/lumora-md5-bench-XXXXXX";
    if (!mkdtemp(templ)) return 1;
    const std::string dir = templ;
    const std::string file = dir + "/payload.bin";
    {
        // The enclosing block closes the stream, flushing the last bytes before anything reads the
        // file.
        std::ofstream out(file, std::ios::binary);
        std::mt19937_64 rng(42);
        // 131,072 words of 8 bytes make 1 MiB, so 200 writes reach kSize exactly.
        std::vector<uint64_t> block(1 << 17);
        for (size_t written = 0; written < kSize; written += block.size() * 8) {
            for (auto& w : block) w = rng();
            out.write(reinterpret_cast<const char*>(block.data()), block.size() * 8);
        }
    }
    // Warm the page cache and check that both agree.
    const std::string ours = lumora::Util::md5file(file);
    const std::string theirs = RunMd5sum(file);
    if (ours != theirs) std::printf("digests differ: %s vs %s\n", ours.c_str(), theirs.c_str());

    double bestOurs = 1e9, bestTheirs = 1e9;
    for (int round = 0; round < 5; ++round) {
        auto a = Clock::now();
        // This side's time includes starting the shell and the md5sum process.
        RunMd5sum(file);
        auto b = Clock::now();
        lumora::Util::md5file(file);
        auto c = Clock::now();
        bestTheirs = std::min(bestTheirs, Seconds(a, b));
        bestOurs = std::min(bestOurs, Seconds(b, c));
    }
    std::filesystem::remove_all(dir);

    const double mb = kSize / (1024.0 * 1024.0);
    std::printf("md5sum : %.0f MB/s\nmd5file: %.0f MB/s\n", mb / bestTheirs, mb / bestOurs);
    // Both hash the same bytes, so the inverse ratio of times is the ratio of speeds: 0.40 s
    // against 0.42 s gives about 0.952, just enough.
    const double ratio = bestTheirs / bestOurs;
    bench::Goal("md5file_vs_md5sum", ratio, "x", bench::Rel::AtLeast, 0.95);
    // The exit code reflects whether the digests agree, not the speed.
    return ours == theirs ? 0 : 1;
}
