// The report sink: every byte of the report passes through one buffer that
// is handed to a writer in large pieces.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace talvek {

// A token in a message shows at most this many of its bytes.
inline constexpr std::size_t tokenDisplayBytes = 32;

// One line of a message, built in place and then put whole. Its parts are
// bounded (integers and token displays), so it never runs out of room.
struct LineText {
    char bytes[192];
    std::size_t size = 0;

    LineText& add(std::string_view text) {
        std::memcpy(bytes + size, text.data(), text.size());
        size += text.size();
        return *this;
    }
    LineText& addInt(std::int64_t value);
    // Shows a token of hostile text safely: its first 32 bytes, each byte
    // that is not printable ASCII as '?', and "..." when the token is longer.
    LineText& addToken(std::string_view token);

    std::string_view view() const { return std::string_view(bytes, size); }
};

// Takes one piece of the report; returns false when it could not be
// delivered (a closed pipe, a full device), after which nothing more is sent.
using ReportWriter = bool (*)(void* context, const char* data, std::size_t size);

// Writes to `fd` unless a writer is given.
struct ReportSink {
    int fd = -1;
    ReportWriter writer = nullptr;
    void* context = nullptr;
    std::unique_ptr<char[]> buffer;
    std::size_t used = 0;
    bool failed = false;
    // The first finding put, line end included.
    LineText firstFinding;
};

inline constexpr std::size_t reportBufferSize = std::size_t{1} << 16;

// Writes all of `text` to `fd`, retrying short writes; false on an error.
bool writeAll(int fd, std::string_view text);

ReportSink fdReport(int fd);
ReportSink stringReport(std::string& out);
ReportSink customReport(ReportWriter writer, void* context);

void flush(ReportSink& report);

// Hands bytes straight to the writer, bypassing the buffer.
void deliver(ReportSink& report, const char* data, std::size_t size);

inline void put(ReportSink& report, std::string_view text) {
    if (text.size() > reportBufferSize - report.used) {
        flush(report);
        if (text.size() > reportBufferSize) {
            deliver(report, text.data(), text.size());
            return;
        }
    }
    std::memcpy(report.buffer.get() + report.used, text.data(), text.size());
    report.used += text.size();
}

inline void putInt(ReportSink& report, std::int64_t value) {
    LineText text;
    put(report, text.addInt(value).view());
}

// The header that opens each case's report. The case number is kept as
// decimal text and counted up in place: a run of many small cases writes a
// header for each, and converting the number anew would cost about as much
// as judging such a case.
struct CaseHeader {
    static constexpr std::string_view lead = "\n-----------------------------\nTest Case ";
    // Room for the digits of any 64-bit case count.
    static constexpr std::size_t digitRoom = 20;
    // The lead, then the number's digits, which end just before the line
    // feed in the last byte; the header starts at `start`.
    char bytes[lead.size() + digitRoom + 1];
    std::size_t start;
};

// The header before the first case's: its number is 0.
CaseHeader makeCaseHeader();

// Counts the number up and returns the header for it.
inline std::string_view nextCaseHeader(CaseHeader& header) {
    std::size_t digit = CaseHeader::lead.size() + CaseHeader::digitRoom - 1;
    while (header.bytes[digit] == '9') header.bytes[digit--] = '0';
    if (digit < header.start + CaseHeader::lead.size()) {
        // The carry ran past the first digit: the number gains one.
        --header.start;
        std::memcpy(header.bytes + header.start, CaseHeader::lead.data(), CaseHeader::lead.size());
        header.bytes[digit] = '1';
    } else {
        ++header.bytes[digit];
    }
    return std::string_view(header.bytes + header.start, sizeof header.bytes - header.start);
}

// Puts one finding line, keeping it when it is the run's first.
inline void putFinding(ReportSink& report, const LineText& line) {
    put(report, line.view());
    if (report.firstFinding.size == 0) report.firstFinding = line;
}

}  // namespace talvek
