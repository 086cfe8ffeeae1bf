// What the adapters need around a run: the report
// sinks they use, and the writing of messages and feedback files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace talvek {

// A report writer that drops the report: for adapters that need only the
// run's result.
bool discardReport(void* context, const char* data, std::size_t size);

// The report held to a byte limit: once it would pass the limit, it keeps
// the whole lines that leave room for one closing line and counts the
// lines left out. Its writer never fails, so the run always judges to the end.
struct CappedReport {
    std::size_t limit = 0;  // at least closingLineRoom + 1
    std::string kept;
    bool cut = false;
    std::int64_t omittedLineEnds = 0;
    bool omittedOpenLine = false;  // the omitted text ends inside a line
};

// Room for the closing line, whatever the count in it.
inline constexpr std::size_t closingLineRoom = 64;

bool appendCapped(void* context, const char* data, std::size_t size);

// The kept report and, when lines were left out, the closing line
// "... N further report lines left out".
std::string cappedText(const CappedReport& report);

// `directory` and `name` joined with one separator, whether or not the
// directory ends in a slash; an empty directory is the current one.
std::string joinPath(std::string_view directory, std::string_view name);

// Text as testlib writes it into an XML result: `&`, `<`, `>` and `"` as
// entities and each byte below 0x20 as '.'.
std::string xmlText(std::string_view text);

// Creates or truncates the file and writes `text`; false when any step fails.
bool writeFile(const std::string& path, std::string_view text);
// The same without allocating, for an ending where memory ran out.
bool writeFile(const char* path, std::string_view text);

}  // namespace talvek
