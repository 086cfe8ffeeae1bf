#include "adapters/adapterOutput.hpp"

#include <algorithm>

#include "platform/system.hpp"
#include "report/report.hpp"

namespace talvek {

namespace {

std::size_t headRoom(const CappedReport& report) { return (report.limit - closingLineRoom) / 2; }
std::size_t tailRoom(const CappedReport& report) { return report.limit - closingLineRoom - headRoom(report); }

std::int64_t lineEnds(TextView text) { return std::count(text.begin(), text.end(), '\n'); }

// Keeps the tail at most twice its room, so that it never grows with the
// report, while it always holds the room's worth of latest bytes.
void trimTail(CappedReport& report) {
    const std::size_t room = tailRoom(report);
    if (report.tail.size() <= 2 * room) return;
    const std::size_t drop = report.tail.size() - room;
    report.droppedLineEnds += lineEnds(TextView(report.tail).substr(0, drop));
    report.tailAtLineStart = report.tail[drop - 1] == '\n';
    report.tail.erase(0, drop);
}

}  // namespace

bool discardReport(void*, const char*, std::size_t) { return true; }

bool appendCapped(void* context, const char* data, std::size_t size) {
    auto& report = *static_cast<CappedReport*>(context);
    if (report.cut) {
        report.tail.append(data, size);
    } else {
        if (size <= report.limit - report.kept.size()) {
            report.kept.append(data, size);
            return true;
        }
        // The head keeps the whole lines that end within its room; the rest
        // starts the tail.
        report.kept.append(data, size);
        const std::size_t lastEnd = report.kept.rfind('\n', headRoom(report) - 1);
        const std::size_t keep = lastEnd == std::string::npos ? 0 : lastEnd + 1;
        report.tail.assign(report.kept, keep, std::string::npos);
        report.kept.resize(keep);
        report.cut = true;
    }
    trimTail(report);
    return true;
}

std::string cappedText(const CappedReport& report) {
    if (!report.cut) return report.kept;
    // The tail shows the whole lines within its room's worth of latest bytes.
    const TextView tail = report.tail;
    std::size_t start = tail.size() > tailRoom(report) ? tail.size() - tailRoom(report) : 0;
    const bool atLineStart = start == 0 ? report.tailAtLineStart : tail[start - 1] == '\n';
    if (!atLineStart) {
        const std::size_t end = tail.find('\n', start);
        start = end == TextView::npos ? tail.size() : end + 1;
    }
    // The text left out ends at a line end, unless no line of the tail is
    // kept and the report's last line is open.
    const bool openLineLeftOut = start == tail.size() && !tail.empty() && tail.back() != '\n';
    const std::int64_t omitted =
        report.droppedLineEnds + lineEnds(tail.substr(0, start)) + (openLineLeftOut ? 1 : 0);
    const char* const lines = omitted == 1 ? " further report line left out\n" : " further report lines left out\n";
    return report.kept + "... " + std::to_string(omitted) + lines + std::string(tail.substr(start));
}

// The bytes are joined as they are: a round trip through a path type would
// recode them on Windows.
std::string joinPath(TextView directory, TextView name) {
    std::string path(directory);
    if (!path.empty() && !platform::isPathSeparator(path.back())) path += platform::pathSeparator();
    path.append(name.data(), name.size());
    return path;
}

std::string xmlText(TextView text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char byte : text) {
        switch (byte) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            default: escaped += static_cast<unsigned char>(byte) < 0x20 ? '.' : byte;
        }
    }
    return escaped;
}

bool writeFile(const std::string& path, TextView text) { return writeFile(path.c_str(), text); }

bool writeFile(const char* path, TextView text) {
    const int fd = platform::openForWriting(path);
    if (fd < 0) return false;
    const bool wrote = writeAll(fd, text);
    return platform::closeFile(fd) && wrote;
}

}  // namespace talvek
