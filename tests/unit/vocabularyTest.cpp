#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "base/vocabulary.hpp"

namespace talvek {
namespace {

// The view's searches and cuts hold to std::string's, which they stand in
// for: at every start, with needles at either end, overlapping, absent,
// empty and longer than the text, and with zero bytes, which a view of
// bytes must treat as any other.
TEST(TextView, FindsAndCutsAsStdStringDoes) {
    const std::vector<std::string> texts = {"", "a", "aab", "abab", std::string("x\0y\0", 4), "== ====\n"};
    const std::vector<std::string> needles = {"", "a", "b", "ab", "aab", "abab!", std::string("\0", 1),
                                              std::string("y\0", 2), "====\n"};
    for (const std::string& text : texts) {
        const TextView view(text);
        for (std::size_t from = 0; from <= text.size() + 1; ++from) {
            for (const std::string& needle : needles) {
                EXPECT_EQ(view.find(TextView(needle), from), text.find(needle, from))
                    << "[" << text << "] [" << needle << "] from " << from;
            }
            for (const char byte : {'a', 'b', '\0', '\n'}) {
                EXPECT_EQ(view.find(byte, from), text.find(byte, from)) << "[" << text << "] from " << from;
            }
            if (from > text.size()) continue;
            for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::string::npos}) {
                EXPECT_EQ(std::string(view.substr(from, count)), text.substr(from, count));
            }
        }
    }
    EXPECT_TRUE(TextView("ab") == std::string("ab"));
    EXPECT_FALSE(TextView("ab") == TextView("abc", 3));
    EXPECT_FALSE(TextView(std::string("a\0b", 3)) == TextView(std::string("a\0c", 3)));
    EXPECT_TRUE(TextView() == TextView(""));
}

}  // namespace
}  // namespace talvek
