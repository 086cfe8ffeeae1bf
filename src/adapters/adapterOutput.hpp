// What the adapters need around a run: the report
// sinks they use, and the writing of messages and feedback files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/vocabulary.hpp"

namespace talvek {

// A report writer that drops the report: for adapters that need only the
// run's result.
bool discardReport(void* context, const char* data, std::size_t size);

// The report held to a byte limit: once it would pass the limit, it keeps
// the whole lines that fit in half the room left by one closing line, and
// from then on the latest bytes, of which the whole lines that fit in the
// other half end it. So the end of the report, where the verdict of its
// last case stands, is always kept. Its writer never fails, so the run
// always judges to the end, and it holds at most about twice the limit.
struct CappedReport {
    std::size_t limit = 0;  // at least closingLineRoom + 2
    // The whole report until it passes the limit; its first lines after.
    std::string kept;
    bool cut = false;
    // After the cut: the latest bytes of the report, from where its front
    // was last dropped, and the line ends dropped with that front.
    std::string tail;
    bool tailAtLineStart = true;
    std::int64_t droppedLineEnds = 0;
};

// Room for the closing line, whatever the count in it.
constexpr std::size_t closingLineRoom = 64;

bool appendCapped(void* context, const char* data, std::size_t size);

// The kept report and, when lines were left out, the closing line
// "... N further report lines left out" between its first and last lines.
std::string cappedText(const CappedReport& report);

// `directory` and `name` joined with one separator, whether or not the
// directory ends in a slash; an empty directory is the current one.
std::string joinPath(TextView directory, TextView name);

// Text as testlib writes it into an XML result: `&`, `<`, `>` and `"` as
// entities and each byte below 0x20 as '.'.
std::string xmlText(TextView text);

// Creates or truncates the file and writes `text`; false when any step fails.
bool writeFile(const std::string& path, TextView text);
// The same without allocating, for an ending where memory ran out.
bool writeFile(const char* path, TextView text);

}  // namespace talvek
