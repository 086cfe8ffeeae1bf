#include "report/report.hpp"

#include "platform/system.hpp"

namespace talvek {

bool writeAll(int fd, TextView text) { return platform::writeAll(fd, text.data(), text.size()); }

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
                                           : writeAll(report.fd, TextView(data, size));
    if (!delivered) report.failed = true;
}

void flush(ReportSink& report) {
    deliver(report, report.buffer.get(), report.used);
    report.used = 0;
}

}  // namespace talvek
