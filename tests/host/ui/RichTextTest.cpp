/*
 * Checks that rich text markup splits into runs, each with its own colour, weight and size, and
 * that Plain strips the tags.
 */
#include <gtest/gtest.h>

#include "host/ui/RichText.h"

using namespace host;

TEST(RichTextTest, TagsBecomeStyledRuns) {
    TextStyle base{{1, 1, 1, 1}, false, 40.0f};
    struct Case {
        std::string text;
        std::vector<TextRun> runs;
    };
    const Color red{1, 0, 0, 1};
    // Percent sizes scale the base, 50% of 40 being 20, while a bare 60 is absolute. A closing tag
    // restores the style from before its opening tag.
    const Case cases[] = {
        {"Level 3", {{"Level 3", {1, 1, 1, 1}, false, 40}}},
        {"<b>+</b>5", {{"+", {1, 1, 1, 1}, true, 40}, {"5", {1, 1, 1, 1}, false, 40}}},
        {"<color=#F00>a<size=50%>b</size></color>c",
         {{"a", red, false, 40}, {"b", red, false, 20}, {"c", {1, 1, 1, 1}, false, 40}}},
        {"<color=red><size=60>x</size></color>", {{"x", red, false, 60}}},
        {"<color=#00FF0080>g</color>", {{"g", {0, 1, 0, 128 / 255.0f}, false, 40}}},
        // Not tags: kept as written.
        {"a < b <i>c</i> </b> <size=big>",
         {{"a < b <i>c</i> </b> <size=big>", {1, 1, 1, 1}, false, 40}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.text, base), c.runs) << c.text;
    EXPECT_EQ(RichText::Plain("<b>Level</b> <color=#fff>12</color>"), "Level 12");
}
