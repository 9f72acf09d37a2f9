/*
 * Checks how one line of a headless script becomes a ScriptCommand, and what is said when it
 * cannot. parseScriptLine takes the line, its number and a place for the error; it returns a
 * command, or nothing and a message that starts with the line number. The tests go from good lines
 * to bad ones and then to over-long words, which quoteForMessage shortens for the messages.
 */
#include "platform/headless/ScriptCommand.h"

#include <gtest/gtest.h>

namespace emberkin::platform {
namespace {

using Op = ScriptCommand::Op;

TEST(ScriptCommand, ParsesEveryCommand) {
    std::string err;
    // Blanks at the front and a comment at the end do not count as arguments.
    auto c = parseScriptLine("  frames 12  # twelve", 1, &err);
    ASSERT_TRUE(c) << err;
    EXPECT_EQ(c->op, Op::Frames);
    EXPECT_EQ(c->frames, 12);

    c = parseScriptLine("wait 250.5", 1, &err);
    ASSERT_TRUE(c) << err;
    EXPECT_DOUBLE_EQ(c->ms, 250.5);

    c = parseScriptLine("tap 10 20.5", 1, &err);
    ASSERT_TRUE(c) << err;
    EXPECT_FALSE(c->from.isReference);
    EXPECT_FLOAT_EQ(c->from.y, 20.5f);

    // A '#' inside a word starts an index, not a comment, so this gives the pattern Egg_*_Hatch
    // and the index 2.
    c = parseScriptLine("tap Egg_*_Hatch#2", 1, &err);
    ASSERT_TRUE(c) << err;
    EXPECT_TRUE(c->from.isReference);
    EXPECT_EQ(c->from.pattern, "Egg_*_Hatch");
    EXPECT_EQ(c->from.index, 2);

    // A reference is one word and a position is two, so Egg is the start and 100 200 the end.
    // Without a further number the drag takes 10 frames.
    c = parseScriptLine("drag Egg 100 200", 1, &err);
    ASSERT_TRUE(c) << err;
    EXPECT_TRUE(c->from.isReference);
    EXPECT_FALSE(c->to.isReference);
    EXPECT_EQ(c->dragFrames, 10);

    c = parseScriptLine("drag 1 2 3 4 25", 1, &err);
    ASSERT_TRUE(c) << err;
    EXPECT_EQ(c->dragFrames, 25);

    // Blank and comment lines succeed with Op::None, so a caller can tell them from errors. The
    // .png ending is accepted in capitals too.
    for (auto [line, op] : {std::pair{"key", Op::Key},
                            {"background", Op::Background},
                            {"foreground", Op::Foreground},
                            {"devicelost", Op::DeviceLost},
                            {"tree", Op::Tree},
                            {"quit", Op::Quit},
                            {"shot out/a.PNG", Op::Shot},
                            {"", Op::None},
                            {"   # only a comment", Op::None}}) {
        c = parseScriptLine(line, 1, &err);
        ASSERT_TRUE(c) << line << ": " << err;
        EXPECT_EQ(c->op, op) << line;
    }
}

TEST(ScriptCommand, BadLinesNameTheLineAndTheFault) {
    struct Case {
        const char* line;
        const char* mentions;
    };
    // The limits differ by type: 1e39 fits a double but not a float (about 3.4e38), so it is out
    // of range, while 1e400 fits neither and is not taken as a number.
    const Case cases[] = {
        {"jump 1 2", "unknown command \"jump\""},
        {"Frames 3", "unknown command"},
        {"frames", "takes 1 argument, got 0"},
        {"frames 1 2", "takes 1 argument, got 2"},
        {"frames ten", "\"ten\" is not a whole number"},
        {"frames 1.5", "not a whole number"},
        {"frames -1", "frames must be 0"},
        {"frames 99999999999", "frames must be 0"},
        {"wait soon", "\"soon\" is not a number"},
        {"wait -5", "wait must be 0"},
        {"wait nan", "is not a number"},
        {"tap", "needs a point"},
        {"tap 10", "has no Y"},
        {"tap 10 y", "\"y\" is not a number"},
        {"tap 1e39 5", "\"1e39\" is out of range for a coordinate"},
        {"tap 5 -3.5e38", "\"-3.5e38\" is out of range for a coordinate"},
        {"drag 1 1 5 1e300", "\"1e300\" is out of range"},
        {"tap 1e400 5", "\"1e400\" is not a number"},
        {"tap 5 inf", "\"inf\" is not a number"},
        {"tap 5 nan", "\"nan\" is not a number"},
        {"tap 1 2 3", "takes one point"},
        {"tap Egg extra", "takes one point"},
        {"down Egg#", "index after '#'"},
        {"down Egg#-1", "index after '#'"},
        {"down #3", "needs a point"},  // a word starting with '#' begins a comment
        {"move abc#x", "index after '#'"},
        {"drag 1 2", "needs a point"},
        {"drag 1 2 3 4 0", "drag frames must be 1"},
        {"drag 1 2 3 4 many", "not a whole number of frames"},
        {"drag 1 2 3 4 5 6", "takes two points"},
        {"key now", "takes 0 arguments, got 1"},
        {"quit 1", "takes 0 arguments"},
        {"shot", "takes 1 argument"},
        {"shot picture.jpg", "must end in .png"},
        {"shot .png", "must end in .png"},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_FALSE(parseScriptLine(c.line, 7, &err)) << c.line;
        // The 7 passed in has to come back, so a fixed line number would not pass.
        EXPECT_TRUE(err.starts_with("line 7: ")) << c.line << " -> " << err;
        EXPECT_NE(err.find(c.mentions), std::string::npos) << c.line << " -> " << err;
    }
}

TEST(ScriptCommand, AMessageQuotingAnOverLongWordCutsIt) {
    // The bad word is the command, a coordinate and a frame count in turn, so each kind of message
    // has to shorten what it quotes.
    for (const std::string& line :
         {std::string(5000, 'x'), "tap " + std::string(5000, '7') + " 1",
          "frames " + std::string(3000, '1') + "\xc3\xa9" + std::string(3000, '1')}) {
        std::string err;
        EXPECT_FALSE(parseScriptLine(line, 3, &err));
        EXPECT_LT(err.size(), 160u) << err;
        EXPECT_NE(err.find(" characters)"), std::string::npos) << err;
    }
    // The cut comes after 60 bytes and the full length is added; exactly 60 stay whole. Lengths
    // count bytes: 59 letters, a two-byte character and one more letter make 62, and the cut falls
    // back to 59.
    EXPECT_EQ(quoteForMessage(std::string(61, 'a')),
              "\"" + std::string(60, 'a') + "...\" (61 characters)");
    EXPECT_EQ(quoteForMessage(std::string(60, 'a')), "\"" + std::string(60, 'a') + "\"");
    // Never half a UTF-8 character.
    EXPECT_EQ(quoteForMessage(std::string(59, 'a') + "\xc3\xa9" + "b"),
              "\"" + std::string(59, 'a') + "...\" (62 characters)");
}

}  // namespace
}  // namespace emberkin::platform
