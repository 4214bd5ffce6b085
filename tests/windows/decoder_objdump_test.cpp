// The decoder against the disassembler on every instruction of Wine's own system DLLs. The listings are
// made at build time; the functions' extents come from each DLL's exception table (.pdata), so that
// data inside .text is left out.
#include "platform/hook/decoder.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Binary mode keeps file offsets exact. A file that cannot be opened gives an empty string, which
// the test's checks on range and instruction counts then catch.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Copies the bytes because header fields need not be aligned in the string. A read that would pass
// the end gives zero: four bytes at offset 10 of a 12-byte file are 0.
template <typename T> T at(const std::string& file, std::size_t offset) {
    T value{};
    if (offset + sizeof value <= file.size())
        std::memcpy(&value, file.data() + offset, sizeof value);
    return value;
}

// Function ranges [start, end) as addresses of the image at its preferred base, as objdump prints them.
std::map<std::uint64_t, std::uint64_t> functionRanges(const std::string& dll) {
    std::map<std::uint64_t, std::uint64_t> ranges;
    // The DOS header keeps the offset of the PE header at 0x3C. An empty file reads as 0 here and
    // fails the signature check below, so the result is an empty map.
    const auto pe = at<std::uint32_t>(dll, 0x3C);
    if (at<std::uint32_t>(dll, pe) != 0x00004550)
        return ranges;
    // Offsets count from the 4-byte signature. The 20-byte file header follows it, which puts the
    // optional header at pe + 24.
    const auto sections = at<std::uint16_t>(dll, pe + 6);
    const auto optionalSize = at<std::uint16_t>(dll, pe + 20);
    const std::size_t optional = pe + 24;
    // This offset and the 112 below hold for the 64-bit (PE32+) optional header.
    const auto imageBase = at<std::uint64_t>(dll, optional + 24);
    // Data directory 3: the exception table.
    const auto pdataRva = at<std::uint32_t>(dll, optional + 112 + 3 * 8);
    const auto pdataSize = at<std::uint32_t>(dll, optional + 112 + 3 * 8 + 4);
    // The section table follows the optional header, whose size is read from the file and not
    // assumed.
    const std::size_t table = optional + optionalSize;
    for (std::uint16_t s = 0; s < sections; ++s) {
        const std::size_t header = table + 40u * s;
        const auto rva = at<std::uint32_t>(dll, header + 12), rawSize = at<std::uint32_t>(dll, header + 16),
                   raw = at<std::uint32_t>(dll, header + 20);
        // Finds the section that holds the table, to turn its address in memory into a file
        // offset. With rva 0x5000, raw 0x3000 and pdataRva 0x5200, the table starts at 0x3200 in
        // the file.
        if (pdataRva < rva || pdataRva >= rva + rawSize)
            continue;
        // An x64 entry is three 32-bit fields: begin, end and unwind data, the last unused here.
        // The bound leaves out an incomplete entry at the end.
        for (std::uint32_t entry = 0; entry + 12 <= pdataSize; entry += 12) {
            const std::size_t place = raw + (pdataRva - rva) + entry;
            const auto begin = at<std::uint32_t>(dll, place), end = at<std::uint32_t>(dll, place + 4);
            if (end > begin)
                ranges[imageBase + begin] = imageBase + end;
        }
    }
    return ranges;
}

bool inRanges(const std::map<std::uint64_t, std::uint64_t>& ranges, std::uint64_t address) {
    // upper_bound gives the first range that starts after the address, so the one before it is the
    // candidate. With ranges 0x1000-0x1010 and 0x1020-0x1030, address 0x1010 steps back to the
    // first and is refused, as ends are exclusive. The check against begin() must come before the
    // step back.
    auto it = ranges.upper_bound(address);
    return it != ranges.begin() && address < (--it)->second;
}

struct Entry {
    std::uint64_t address;
    std::vector<std::uint8_t> bytes; // the instruction and what follows it in its run of code
    std::size_t length;
    bool bad;
};

// A prefix the disassembler printed on a line of its own belongs to the next instruction.
bool prefixOnly(const std::string& text) {
    // The whole text must be a prefix: "rex.W" matches, while "rep stos" with its operands does
    // not.
    static const std::regex prefix(
        R"(^(cs|ds|es|ss|fs|gs|data16|addr32|lock|rep|repz|repnz|repe|repne|bnd|notrack|xacquire|xrelease|rex(\.[WRXB]+)?)\s*$)");
    return std::regex_match(text, prefix);
}

std::vector<Entry> readListing(const std::string& path) {
    std::vector<Entry> entries;
    std::vector<std::uint8_t> run;
    std::vector<std::pair<std::size_t, std::size_t>> runEntries; // entry, offset in run
    // Bytes are handed out only when a run is complete, since an entry also gets what follows it,
    // up to 15 bytes, the longest x86 instruction. In a run of 20 bytes, the entry at offset 2
    // gets 15 and the one at offset 8 gets the last 12.
    auto closeRun = [&] {
        for (const auto& [index, offset] : runEntries)
            entries[index].bytes.assign(run.begin() + static_cast<std::ptrdiff_t>(offset),
                                        run.begin() +
                                            static_cast<std::ptrdiff_t>(std::min(run.size(), offset + 15)));
        run.clear();
        runEntries.clear();
    };
    std::istringstream lines(readAll(path));
    static const std::regex row(R"(^\s*([0-9a-f]+):\t([0-9a-f ]+)\t?(.*)$)");
    std::uint64_t expected = 0;
    bool pendingPrefix = false;
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_match(line, m, row))
            continue;
        const auto address = std::stoull(m[1].str(), nullptr, 16);
        // A jump in addresses ends the run, so no entry is given bytes that do not follow it in
        // memory. A prefix still waiting is not joined across the gap either.
        if (address != expected) {
            closeRun();
            pendingPrefix = false;
        }
        std::istringstream hex(m[2].str());
        std::size_t count = 0;
        const std::size_t offset = run.size();
        for (std::string pair; hex >> pair; ++count)
            run.push_back(static_cast<std::uint8_t>(std::stoul(pair, nullptr, 16)));
        expected = address + count;
        const bool bad = m[3].str().find("(bad)") != std::string::npos;
        // The prefix's entry grows to cover this row: a 1-byte prefix at 0x1000 and 4 bytes at
        // 0x1001 become one entry of length 5 at 0x1000. Its bytes need no change, as they are cut
        // from the run by its starting offset.
        if (pendingPrefix) {
            entries.back().length += count;
            entries.back().bad = bad;
        } else {
            // The size before push_back is the new entry's index. An index stays good when the
            // vector grows, where a pointer would not.
            runEntries.emplace_back(entries.size(), offset);
            entries.push_back({address, {}, count, bad});
        }
        pendingPrefix = prefixOnly(m[3].str());
    }
    // The last run has no gap after it to close it.
    closeRun();
    return entries;
}

class DecoderAgainstObjdump : public testing::TestWithParam<std::string> {};

TEST_P(DecoderAgainstObjdump, AcceptsNearlyAllAndNeverMisjudgesALength) {
    const std::string dll = readAll(std::string(WINE_DLL_DIR) + "/" + GetParam() + ".dll");
    const auto ranges = functionRanges(dll);
    // Guards against passing on nothing: a missing or misread DLL would leave no instruction to
    // compare.
    ASSERT_GT(ranges.size(), 100u) << "no exception table in " << GetParam();
    std::size_t total = 0, accepted = 0, mismatches = 0;
    for (const auto& entry : readListing(std::string(LISTING_DIR) + "/" + GetParam() + ".listing")) {
        if (entry.bad || !inRanges(ranges, entry.address))
            continue;
        ++total;
        const auto decoded = brindle::hook::decode(entry.bytes.data(), entry.bytes.size());
        // A refusal is not a failure by itself; it only lowers the accepted share checked at the
        // end.
        if (!decoded)
            continue;
        ++accepted;
        // mismatches goes up only when the lengths differ, because && stops before it otherwise.
        // The first ten are reported one by one, the rest just counted.
        if (decoded->length != entry.length && ++mismatches <= 10)
            ADD_FAILURE() << std::hex << entry.address << ": objdump " << std::dec << entry.length
                          << ", decoder " << int(decoded->length);
    }
    std::printf("%s: %zu instructions, %zu accepted, %zu length mismatches\n", GetParam().c_str(), total,
                accepted, mismatches);
    ASSERT_GT(total, 1000u);
    // Of 200000 instructions up to 1000 may be refused, but a wrong length is not tolerated even
    // once.
    EXPECT_GE(double(accepted), 0.995 * double(total));
    EXPECT_EQ(mismatches, 0u);
}

// Each name picks both the DLL and the listing made from it.
INSTANTIATE_TEST_SUITE_P(WineDlls, DecoderAgainstObjdump, testing::Values("kernelbase", "ucrtbase"));

} // namespace
