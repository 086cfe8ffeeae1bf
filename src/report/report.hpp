// The report sink: every byte of the report passes through one buffer that
// is handed to a writer in large pieces. What the report says is written in
// messages.hpp; this is only where it goes.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

#include "base/vocabulary.hpp"

namespace talvek {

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
};

constexpr std::size_t reportBufferSize = std::size_t{1} << 16;

// Writes all of `text` to `fd`, retrying short writes; false on an error.
bool writeAll(int fd, TextView text);

ReportSink fdReport(int fd);
ReportSink stringReport(std::string& out);
ReportSink customReport(ReportWriter writer, void* context);

void flush(ReportSink& report);

// Hands bytes straight to the writer, bypassing the buffer.
void deliver(ReportSink& report, const char* data, std::size_t size);

inline void put(ReportSink& report, TextView text) {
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

}  // namespace talvek
