#include "referenceModel.hpp"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace talvek {
namespace testing {

namespace {

// A stream over the input's bytes in memory: the fuzz target runs the model
// on every input, and two temporary files each time cost it a fifth of its
// runs.
struct MemoryFile {
    std::string bytes;
    std::FILE* file;
    explicit MemoryFile(const std::string& text) : bytes(text), file(::fmemopen(&bytes[0], bytes.size(), "r")) {}
    ~MemoryFile() { std::fclose(file); }
};

std::size_t read(const MemoryFile& input) { return static_cast<std::size_t>(std::ftell(input.file)); }

bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool inRange(long long v) { return v >= INT_MIN && v <= INT_MAX; }

// "%d " with the 32-bit range check. The integers are read as long long,
// 64 bits wherever the tests run, which saturates far outside the range;
// a 32-bit long would saturate at its edge and pass 2147483648.
bool count(std::FILE* in, long& value) {
    long long read = 0;
    if (std::fscanf(in, "%lld ", &read) != 1 || !inRange(read)) return false;
    value = static_cast<long>(read);
    return true;
}

bool pairAt(const char* p, long& a, long& b) {
    long long first = 0, second = 0;
    if (std::sscanf(p, " %lld-%lld", &first, &second) != 2 || !inRange(first) || !inRange(second)) return false;
    a = static_cast<long>(first);
    b = static_cast<long>(second);
    return true;
}

std::string display(const char* token, std::size_t length) {
    std::string out;
    for (std::size_t i = 0; i < length && i < 32; ++i) {
        const auto c = static_cast<unsigned char>(token[i]);
        out += (c > 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    }
    if (length > 32) out += "...";
    return out;
}

std::string format(const char* pattern, long a, long b, long c = 0, long d = 0) {
    char text[256];
    std::snprintf(text, sizeof text, pattern, a, b, c, d);
    return text;
}

// The tokens of a line read with fgets, up to its first zero byte, each with
// its pair when " %d-%d" reads one.
struct Token {
    std::string shown;
    bool isPair;
    long larger, smaller;
};

std::vector<Token> tokensOf(const char* line) {
    std::vector<Token> tokens;
    for (const char* p = line; *p;) {
        while (*p && blank(*p)) ++p;
        if (!*p) break;
        const char* end = p;
        while (*end && !blank(*end)) ++end;
        long a = 0, b = 0;
        const bool isPair = pairAt(p, a, b);
        tokens.push_back({display(p, static_cast<std::size_t>(end - p)), isPair, std::max(a, b), std::min(a, b)});
        p = end;
    }
    return tokens;
}

}  // namespace

ReferenceRun referenceRun(const std::string& correctBytes, const std::string& outputBytes) {
    MemoryFile correct(correctBytes);
    MemoryFile output(outputBytes);
    static char line[0x20000];
    std::string report;
    long caseNumber = 0;
    long n = 0;
    while (count(correct.file, n)) {
        report += format("\n-----------------------------\nTest Case %ld\n", ++caseNumber, 0);
        std::map<std::pair<long, long>, int> table;
        for (long i = 0; i < n; ++i) {
            if (!std::fgets(line, sizeof line, correct.file)) break;
            for (const Token& token : tokensOf(line)) {
                if (!token.isPair) return {report + "invalid correct file: " + token.shown + " is not a pair\n", read(output)};
                table[{token.larger, token.smaller}] = 1;
            }
        }
        long k = 0;
        if (!count(output.file, k)) return {report + "premature end of output\n", read(output)};
        long incorrect = 0;
        if (n != k) {
            report += format("Incorrect output. %ld != %ld\n", n, k);
            ++incorrect;
        }
        for (long i = 0; i < k; ++i) {
            if (!std::fgets(line, sizeof line, output.file)) break;
            long previousLarger = 0, previousSmaller = 0;
            for (const Token& token : tokensOf(line)) {
                if (!token.isPair) {
                    report += "Incorrect output. " + token.shown + " is not a pair.\n";
                    ++incorrect;
                } else {
                    const long larger = token.larger, smaller = token.smaller;
                    if (larger < previousLarger || smaller < previousSmaller) {
                        report += format("Incorrect output. %ld-%ld not bigger or equal to %ld-%ld.\n", larger, smaller,
                                         previousLarger, previousSmaller);
                        ++incorrect;
                    }
                    previousLarger = larger;
                    previousSmaller = smaller;
                    const auto entry = table.find({larger, smaller});
                    if (entry == table.end()) {
                        report += format("Incorrect output. %ld-%ld not in input.\n", larger, smaller);
                        ++incorrect;
                    } else {
                        entry->second = 2;
                    }
                }
            }
        }
        for (const auto& entry : table) {
            if (entry.second != 2) {
                report += format("Incorrect output. %ld-%ld not in output.\n", entry.first.first, entry.first.second);
                ++incorrect;
            }
        }
        report += incorrect ? format("### WRONG ANSWER: %ld incorrects\n", incorrect, 0) : "### CORRECT ANSWER\n";
    }
    return {report, read(output)};
}

std::string referenceReport(const std::string& correct, const std::string& output) {
    return referenceRun(correct, output).report;
}

}  // namespace testing
}  // namespace talvek
