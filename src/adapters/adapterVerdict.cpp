#include "adapters/adapterVerdict.hpp"

namespace talvek {

namespace {

constexpr std::size_t maxPathBytes = 1024;

std::string caseText(std::int64_t caseNumber) { return "case " + std::to_string(caseNumber); }

}  // namespace

Verdict adapterVerdict(const RunResult& result) {
    switch (result.end) {
        case RunEnd::invalidCorrectFile:
        case RunEnd::outOfMemory:
        case RunEnd::correctFileUnreadable:
        case RunEnd::outputUnreadable:
        case RunEnd::reportFailed:
            return Verdict::judgeError;
        case RunEnd::prematureOutputEnd:
            return Verdict::wrongAnswer;
        case RunEnd::correctFileEnded:
            break;
    }
    return result.firstFailedCase != 0 ? Verdict::wrongAnswer : Verdict::accepted;
}

FirstFailure firstFailure(const RunResult& result) {
    if (result.firstFailedCase != 0) return FirstFailure{result.firstFailedCase, result.firstFailedIncorrect, false};
    if (result.end == RunEnd::prematureOutputEnd) return FirstFailure{result.casesBegun, 0, true};
    return FirstFailure{};
}

std::string caseCountText(const RunResult& result) {
    return std::to_string(result.casesBegun) + (result.casesBegun == 1 ? " case" : " cases");
}

std::string failureText(const RunResult& result) {
    const FirstFailure failure = firstFailure(result);
    if (failure.caseNumber == 0) return "no case failed";
    if (failure.prematureEnd) return caseText(failure.caseNumber) + ": premature end of output";
    return caseText(failure.caseNumber) + ": " + std::to_string(failure.incorrect) + " incorrects";
}

std::string textAfterLastCaseText(const RunResult& result) {
    if (result.casesBegun == 0) return "text where the correct file has no case";
    return "text after " + caseText(result.casesBegun) + ", the last case";
}

std::string failureDetailText(const RunResult& result) {
    const FirstFailure failure = firstFailure(result);
    // The run's first finding belongs to the first case with findings, which
    // is the first failure unless that is a premature end.
    if (failure.caseNumber == 0 || failure.prematureEnd || result.firstFinding.size == 0) return failureText(result);
    TextView finding = result.firstFinding.view();
    if (!finding.empty() && finding.back() == '\n') finding.removeSuffix(1);
    return caseText(failure.caseNumber) + " (" + std::to_string(failure.incorrect) + " incorrects): " +
           printableText(finding, finding.size());
}

std::string judgeErrorText(const RunResult& result, TextView correctPath) {
    const std::string path = printablePath(correctPath);
    switch (result.end) {
        case RunEnd::invalidCorrectFile:
            return "invalid correct file " + path + ": " + caseText(result.casesBegun) +
                   " holds a token that is not a pair";
        case RunEnd::outOfMemory:
            if (result.casesBegun == 0) return "out of memory before the first case of correct file " + path;
            return "out of memory loading or judging " + caseText(result.casesBegun) + " of correct file " + path;
        case RunEnd::correctFileUnreadable:
            return "cannot read correct file " + path;
        case RunEnd::outputUnreadable:
            return "cannot read judged output";
        case RunEnd::reportFailed:
            return "the report could not be written";
        case RunEnd::correctFileEnded:
        case RunEnd::prematureOutputEnd:
            break;
    }
    return "no judge error";
}

std::string unopenableText(TextView correctPath) {
    return "cannot open correct file " + printablePath(correctPath);
}

std::string noFirstCountText(TextView correctPath) {
    return "invalid correct file " + printablePath(correctPath) + ": it does not start with a count";
}

std::string printablePath(TextView path) { return printableText(path, maxPathBytes); }

}  // namespace talvek
