// Depfiles read back as they were written, whatever the paths hold.
#include <gtest/gtest.h>

#include "cli/depfile_reading.h"
#include "export/depfile.h"

namespace {

// Writes depfile text with DepfileText, parses it with ParseDepfileText and expects the same paths
// back, then gives the parser hand-written text. The round trip ties the two together: a change to
// the escaping on one side has to be matched on the other.
TEST(DepfileReading, ReadsBackWhatTheWriterSpells) {
    const std::vector<std::vector<std::string>> cases = {
        {"out.tyx", "in.jpg"},
        {"out dir/a b.tyx", "art/x y.jpg", "art/#1.bmp"},
        {"price$.tyx", "a$$b.jpg", "dollar$"},
        {"back\\ slash.tyx", "two\\\\ before.jpg", "tail\\#x", "mid\\dle"},
        {"C:\\game\\out.tyx", "C:\\art\\hero.JPG"},
    };
    // The first path is the output, the rest are inputs, so a case needs at least one entry.
    for (const std::vector<std::string>& paths : cases) {
        const std::vector<std::string> inputs(paths.begin() + 1, paths.end());
        std::string text;
        ASSERT_TRUE(DepfileText(paths.front(), inputs, &text).ok()) << paths.front();
        std::vector<std::string> outputs;
        std::vector<std::string> read;
        ASSERT_TRUE(ParseDepfileText(text, &outputs, &read)) << text;
        EXPECT_EQ(outputs, std::vector<std::string>{paths.front()}) << text;
        EXPECT_EQ(read, inputs) << text;
    }
}

TEST(DepfileReading, SeveralOutputsAndWindowsLineEnds) {
    std::vector<std::string> outputs;
    std::vector<std::string> inputs;
    ASSERT_TRUE(
        ParseDepfileText("a.tyx b.tyx: \\\r\n  x.jpg \\\r\n  y.bmp\r\n", &outputs, &inputs));
    EXPECT_EQ(outputs, (std::vector<std::string>{"a.tyx", "b.tyx"}));
    EXPECT_EQ(inputs, (std::vector<std::string>{"x.jpg", "y.bmp"}));
}

TEST(DepfileReading, TextWithoutARuleIsRefused) {
    // Refused are texts without a colon, and a colon with no output before it.
    for (const char* text : {"", "   \n", "just words\n", ": in.jpg\n"}) {
        std::vector<std::string> outputs;
        std::vector<std::string> inputs;
        EXPECT_FALSE(ParseDepfileText(text, &outputs, &inputs)) << text;
    }
}

} // namespace
