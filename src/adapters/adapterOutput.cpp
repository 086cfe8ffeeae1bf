#include "adapters/adapterOutput.hpp"

#include <algorithm>

#include "platform/system.hpp"
#include "report/report.hpp"

namespace talvek {

namespace {

void countOmitted(CappedReport& report, std::string_view text) {
    if (text.empty()) return;
    report.omittedLineEnds += std::count(text.begin(), text.end(), '\n');
    report.omittedOpenLine = text.back() != '\n';
}

}  // namespace

bool discardReport(void*, const char*, std::size_t) { return true; }

bool appendCapped(void* context, const char* data, std::size_t size) {
    auto& report = *static_cast<CappedReport*>(context);
    std::string_view piece(data, size);
    if (!report.cut) {
        if (piece.size() <= report.limit - report.kept.size()) {
            report.kept.append(piece);
            return true;
        }
        // Only whole lines that end within the room left by the closing line
        // are kept; the line the cut falls in is left out whole.
        const std::size_t room = report.limit - closingLineRoom;
        if (report.kept.size() < room) {
            const std::size_t take = room - report.kept.size();
            report.kept.append(piece.substr(0, take));
            piece.remove_prefix(take);
        }
        const std::size_t lastEnd = report.kept.rfind('\n', room - 1);
        const std::size_t keep = lastEnd == std::string::npos ? 0 : lastEnd + 1;
        countOmitted(report, std::string_view(report.kept).substr(keep));
        report.kept.resize(keep);
        report.cut = true;
    }
    countOmitted(report, piece);
    return true;
}

std::string cappedText(const CappedReport& report) {
    if (!report.cut) return report.kept;
    const std::int64_t omitted = report.omittedLineEnds + (report.omittedOpenLine ? 1 : 0);
    return report.kept + "... " + std::to_string(omitted) + " further report lines left out\n";
}

// The bytes are joined as they are: a round trip through a path type would
// recode them on Windows.
std::string joinPath(std::string_view directory, std::string_view name) {
    std::string path(directory);
    if (!path.empty() && !platform::isPathSeparator(path.back())) path += platform::pathSeparator();
    path += name;
    return path;
}

std::string xmlText(std::string_view text) {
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

bool writeFile(const std::string& path, std::string_view text) { return writeFile(path.c_str(), text); }

bool writeFile(const char* path, std::string_view text) {
    const int fd = platform::openForWriting(path);
    if (fd < 0) return false;
    const bool wrote = writeAll(fd, text);
    return platform::closeFile(fd) && wrote;
}

}  // namespace talvek
