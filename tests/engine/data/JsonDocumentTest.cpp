/*
 * Checks that a parsed JSON document can tell on which line a value stands, and that refused text
 * gives one error naming the file and the line. The first test parses the same text with two kinds
 * of line ending and asks for the lines of values reached from the root. The second runs a table
 * of bad texts, for which Parse returns null and fills the caller's error list.
 */
#include "engine/data/JsonDocument.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::data::Json;
using engine::data::JsonDocument;

namespace {

// Puts a carriage return before each newline and copies the other characters, so the result has as
// many lines as the input.
std::string WithCrLf(const std::string& text) {
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

TEST(JsonDocumentTest, EveryValueKnowsItsLine) {
    const std::string text = "{\n"
                             "  \"a\": 1\n"
                             "  , \"b\": [true,\n"
                             "    /* a comment\n"
                             "       over lines */ null, \"x\\ny\"\n"
                             "  ],\n"
                             "  // a line comment\n"
                             "  \"c\": -2.5e3\n"
                             "}";
    for (const std::string& variant : {text, WithCrLf(text)}) {
        std::vector<std::string> errors;
        const auto doc = JsonDocument::Parse(variant, "lines.json", errors);
        ASSERT_NE(doc, nullptr) << errors.front();
        const Json& root = doc->root();
        EXPECT_EQ(doc->LineOf(root), 1);
        EXPECT_EQ(doc->LineOf(root["a"]), 2);
        EXPECT_EQ(doc->LineOf(root["b"]), 3);
        EXPECT_EQ(doc->LineOf(root["b"][0]), 3);
        EXPECT_EQ(doc->LineOf(root["b"][1]), 5);
        EXPECT_EQ(doc->LineOf(root["b"][2]), 5);
        EXPECT_EQ(doc->LineOf(root["c"]), 8);
        EXPECT_EQ(doc->Where(root["c"]), "lines.json:8");
        // Keys keep the file's order.
        EXPECT_EQ(root.begin().key(), "a");
        EXPECT_EQ(std::prev(root.end()).key(), "c");
        // A value that is not part of the document gets 0, which can't be mistaken for a line
        // since lines start at 1.
        const Json elsewhere = 1;
        EXPECT_EQ(doc->LineOf(elsewhere), 0);
    }
}

TEST(JsonDocumentTest, ParseErrorsNameTheLine) {
    struct Case {
        std::string text;
        std::string fragment;
    };
    const std::vector<Case> cases = {
        {"[1,\n2\n3]", "f.json:3: bad JSON: syntax error"},
        {"[\n\"ab", "f.json:2: bad JSON"},
        {"[\n{\"k\": 1,\n \"k\": 2}]", "f.json:3: key \"k\" is given twice"},
        {"\n\n[Infinity]", "f.json:3: bad JSON"},
        {"[1e400]", "f.json:1: bad JSON: number overflow"},
        {std::string(300, '[') + std::string(300, ']'), "f.json:1: nested deeper than 256 levels"},
        {"[\"\xc3\x28\"]",
         "f.json:1: bad JSON: syntax error while parsing value - invalid string: ill-formed UTF-8"},
        {"", "f.json:1: bad JSON"},
        {"[] []", "f.json:1: bad JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        std::vector<std::string> errors;
        EXPECT_EQ(JsonDocument::Parse(c.text, "f.json", errors), nullptr);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors.front(), ::testing::HasSubstr(c.fragment));
        // Raw bytes of the file never reach a message.
        for (char ch : errors.front())
            EXPECT_TRUE(static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7F);
    }
}

} // namespace
