#include "report/report.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "platform/system.hpp"

namespace talvek {

bool writeAll(int fd, std::string_view text) { return platform::writeAll(fd, text.data(), text.size()); }

namespace {

bool appendString(void* context, const char* data, std::size_t size) {
    static_cast<std::string*>(context)->append(data, size);
    return true;
}

}  // namespace

ReportSink customReport(ReportWriter writer, void* context) {
    ReportSink report;
    report.writer = writer;
    report.context = context;
    report.buffer = std::make_unique<char[]>(reportBufferSize);
    return report;
}

ReportSink fdReport(int fd) {
    ReportSink report = customReport(nullptr, nullptr);
    report.fd = fd;
    return report;
}

ReportSink stringReport(std::string& out) { return customReport(appendString, &out); }

void deliver(ReportSink& report, const char* data, std::size_t size) {
    if (report.failed || size == 0) return;
    const bool delivered = report.writer ? report.writer(report.context, data, size)
                                           : writeAll(report.fd, std::string_view(data, size));
    if (!delivered) report.failed = true;
}

void flush(ReportSink& report) {
    deliver(report, report.buffer.get(), report.used);
    report.used = 0;
}

LineText& LineText::addInt(std::int64_t value) {
    const auto result = std::to_chars(bytes + size, bytes + sizeof bytes, value);
    size = static_cast<std::size_t>(result.ptr - bytes);
    return *this;
}

CaseHeader makeCaseHeader() {
    CaseHeader header;
    header.start = CaseHeader::digitRoom - 1;
    std::memcpy(header.bytes + header.start, CaseHeader::lead.data(), CaseHeader::lead.size());
    header.bytes[sizeof header.bytes - 2] = '0';
    header.bytes[sizeof header.bytes - 1] = '\n';
    return header;
}

LineText& LineText::addToken(std::string_view token) {
    const std::size_t count = std::min(token.size(), tokenDisplayBytes);
    for (std::size_t i = 0; i < count; ++i) {
        const auto byte = static_cast<unsigned char>(token[i]);
        bytes[size++] = byte >= 0x21 && byte <= 0x7E ? static_cast<char>(byte) : '?';
    }
    if (token.size() > tokenDisplayBytes) add("...");
    return *this;
}

}  // namespace talvek
