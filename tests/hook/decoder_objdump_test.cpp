// Checks the decoder against the system disassembler on every instruction of real libraries.
#include "platform/hook/decoder.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Collects the command's whole standard output. A failed popen gives the same empty string as a
// command that prints nothing, and the exit status is dropped, so callers must judge by the text
// they get. The deleter is pclose, which also waits for the child.
std::string run(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    if (!pipe)
        return out;
    char buffer[1 << 16];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0)
        out.append(buffer, n);
    return out;
}

// Function symbol ranges [start, end), from the static and the dynamic symbol table.
std::map<std::uint64_t, std::uint64_t> functionRanges(const std::string& path) {
    std::map<std::uint64_t, std::uint64_t> ranges;
    // Two passes because a stripped library keeps only its dynamic symbols, while local functions
    // appear only in the static table. Both passes fill the same map.
    for (const char* flags : {"", "-D "}) {
        std::istringstream lines(
            run(std::string("nm -S --defined-only ") + flags + "'" + path + "' 2>/dev/null"));
        std::string line;
        while (std::getline(lines, line)) {
            std::istringstream fields(line);
            std::string address, size, type;
            // A symbol without a size has one field fewer, so its name lands in `type` and the
            // one-letter test drops the line. The letters kept are those of code symbols, weak and
            // indirect ones included.
            if (!(fields >> address >> size >> type) || type.size() != 1 ||
                std::string("tTwWi").find(type) == std::string::npos)
                continue;
            const std::uint64_t start = std::stoull(address, nullptr, 16),
                                length = std::stoull(size, nullptr, 16);
            // Aliases share a start, and the longest wins: sizes 0x10 and 0x30 at 0x1000 leave the
            // end at 0x1030. A new key starts at 0, so the first length is simply taken.
            if (length > 0)
                ranges[start] = std::max<std::uint64_t>(ranges[start], start + length);
        }
    }
    return ranges;
}

bool inRanges(const std::map<std::uint64_t, std::uint64_t>& ranges, std::uint64_t address) {
    // The first range starting beyond the address is one step too far, so its predecessor is the
    // candidate. With [0x1000, 0x1010), 0x100f is inside and 0x1010 is not.
    auto it = ranges.upper_bound(address);
    if (it == ranges.begin())
        return false;
    --it;
    return address < it->second;
}

// A line that the disassembler prints for a prefix it could not attach to the next instruction.
bool prefixOnly(const std::string& text) {
    static const std::regex prefix(
        R"(^(cs|ds|es|ss|fs|gs|data16|addr32|lock|rep|repz|repnz|repe|repne|bnd|notrack|xacquire|xrelease|rex(\.[WRXB]+)?)\s*$)");
    return std::regex_match(text, prefix);
}

// All listed bytes stand back to back in `bytes`, without the gaps between addresses, so an entry
// finds its bytes by `offset` and never by `address`.
struct Listing {
    std::vector<std::uint8_t> bytes;
    struct Entry {
        std::uint64_t address;
        std::size_t offset;
        std::size_t length;
        // Offset just past the unbroken run of addresses this entry belongs to. Bytes beyond it
        // come from elsewhere in the library and must not be shown to the decoder as what follows.
        std::size_t chunkEnd;
        bool bad;
    };
    std::vector<Entry> entries;
};

Listing disassemble(const std::string& path) {
    Listing listing;
    // An x86 instruction has at most 15 bytes, so a width of 16 keeps each one on a single row.
    std::istringstream lines(
        run("objdump -d --insn-width=16 -M intel64 -j .text '" + path + "' 2>/dev/null"));
    static const std::regex row(R"(^\s*([0-9a-f]+):\t([0-9a-f ]+)\t?(.*)$)");
    std::string line;
    std::uint64_t expected = 0;
    std::size_t chunkStart = 0;
    bool pendingPrefix = false;
    // The end of a run is known only once the next one begins, so entries are stored with chunkEnd
    // 0 and filled in here.
    auto closeChunk = [&] {
        for (std::size_t i = chunkStart; i < listing.entries.size(); ++i)
            listing.entries[i].chunkEnd = listing.bytes.size();
        chunkStart = listing.entries.size();
    };
    while (std::getline(lines, line)) {
        std::smatch m;
        if (!std::regex_match(line, m, row))
            continue;
        const auto address = std::stoull(m[1].str(), nullptr, 16);
        // Addresses that do not continue mean a gap in the listing. A prefix waiting before the
        // gap cannot belong to the instruction after it.
        if (address != expected) {
            closeChunk();
            pendingPrefix = false;
        }
        std::istringstream hex(m[2].str());
        std::string pair;
        std::size_t count = 0;
        const std::size_t offset = listing.bytes.size();
        while (hex >> pair) {
            listing.bytes.push_back(static_cast<std::uint8_t>(std::stoul(pair, nullptr, 16)));
            ++count;
        }
        expected = address + count;
        std::string text = m[3].str();
        while (!text.empty() && (text.back() == ' ' || text.back() == '\r'))
            text.pop_back();
        // The decoder counts prefixes as part of the instruction, so a lone prefix row of 1 byte
        // followed by a row of 5 becomes one entry of 6 at the prefix's address. Several prefix
        // rows in succession add up the same way.
        if (pendingPrefix) {
            listing.entries.back().length += count;
            listing.entries.back().bad = text.find("(bad)") != std::string::npos;
        } else {
            listing.entries.push_back({address, offset, count, 0, text.find("(bad)") != std::string::npos});
        }
        pendingPrefix = prefixOnly(text);
    }
    // No gap follows the last run, so it is closed by hand.
    closeChunk();
    return listing;
}

struct Figures {
    std::size_t total = 0, accepted = 0, mismatches = 0;
    std::vector<std::string> samples;
};

Figures compare(const std::string& path) {
    Figures figures;
    const auto ranges = functionRanges(path);
    const auto listing = disassemble(path);
    for (const auto& entry : listing.entries) {
        // Data and padding in .text are listed as if they were instructions; the symbol ranges
        // keep most of that out of the count.
        if (entry.bad || !inRanges(ranges, entry.address))
            continue;
        ++figures.total;
        // The decoder gets the rest of the run, not just this entry's bytes, so a length judged
        // too long shows as a mismatch instead of being cut off by the end of the buffer.
        const auto decoded =
            brindle::hook::decode(listing.bytes.data() + entry.offset, entry.chunkEnd - entry.offset);
        if (!decoded)
            continue;
        ++figures.accepted;
        if (decoded->length != entry.length) {
            ++figures.mismatches;
            if (figures.samples.size() < 10) {
                std::ostringstream sample;
                sample << std::hex << entry.address << ": objdump " << std::dec << entry.length
                       << ", decoder " << int(decoded->length);
                figures.samples.push_back(sample.str());
            }
        }
    }
    std::printf("%s: %zu instructions, %zu accepted (%.3f %%), %zu length mismatches\n", path.c_str(),
                figures.total, figures.accepted,
                figures.total ? 100.0 * double(figures.accepted) / double(figures.total) : 0.0,
                figures.mismatches);
    return figures;
}

std::string libstdcxxPath() {
    std::string path = run("g++ -print-file-name=libstdc++.so.6");
    while (!path.empty() && path.back() == '\n')
        path.pop_back();
    return std::filesystem::canonical(path).string();
}

class DecoderAgainstObjdump : public testing::TestWithParam<std::string> {};

TEST_P(DecoderAgainstObjdump, AcceptsNearlyAllAndNeverMisjudgesALength) {
    std::string path = GetParam();
    // The link is resolved here because nm and objdump run as processes of their own, where
    // /proc/self/exe would name the tool.
    if (path == "libstdc++")
        path = libstdcxxPath();
    else if (path == "self")
        path = std::filesystem::read_symlink("/proc/self/exe").string();
    const auto figures = compare(path);
    // With a tool or library missing, both figures are 0 and the two checks below would pass on
    // nothing.
    ASSERT_GT(figures.total, 1000u) << "no listing for " << path;
    // A refusal is tolerated up to 5 in 1000 instructions; a wrong length is not tolerated at all,
    // since moving code by a wrong length would cut an instruction in two.
    EXPECT_GE(double(figures.accepted), 0.995 * double(figures.total));
    EXPECT_EQ(figures.mismatches, 0u);
    for (const auto& sample : figures.samples)
        ADD_FAILURE() << sample;
}

INSTANTIATE_TEST_SUITE_P(Binaries, DecoderAgainstObjdump,
                         testing::Values("/lib/x86_64-linux-gnu/libc.so.6", "libstdc++", "self"));

} // namespace
