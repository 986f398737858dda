/*
 * Checks the reader of script files, from raw text to steps and error messages. Parse works on
 * text and puts the given name and the line number into its errors; Load first decides whether a
 * path may be read at all. Printable makes foreign text fit for those messages by escaping control
 * characters and shortening.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/script/Printable.h"
#include "app/script/ScriptParser.h"
#include "support/TestWorld.h"

namespace {

using app::Script;
using app::ScriptParser;

TEST(ScriptParser, LineEndingsOfEveryKindAndALeadingByteOrderMark) {
    for (const std::string text : {"\xEF\xBB\xBFwait 1\nquit\n", "wait 1\r\nquit\r\n",
                                   "wait 1\rquit\r", "\xEF\xBB\xBFwait 1\r\rquit"}) {
        std::string error;
        const auto script = ScriptParser::Parse(text, "t.script", error);
        ASSERT_TRUE(script) << error;
        ASSERT_EQ(script->steps.size(), 2u);
        EXPECT_EQ(script->steps[0].command, app::ScriptCommand::Wait);
        EXPECT_EQ(script->steps[1].command, app::ScriptCommand::Quit);
        EXPECT_EQ(script->steps[1].line, text.find("\r\r") != std::string::npos ? 3 : 2);
    }
}

TEST(ScriptParser, ErrorsShowControlCharactersEscapedAndLongLinesCut) {
    std::string error;
    EXPECT_FALSE(ScriptParser::Parse("quit\nta\x1b[2Jp x\n", "t.script", error));
    EXPECT_EQ(error, "t.script:2: unknown command 'ta\\x1b[2Jp'");

    // The argument is 10 MiB long, yet the message has to stay below 400 bytes and still name the
    // place and the fault.
    const std::string huge = "tap " + std::string(10 << 20, 'a') + " b\n";
    EXPECT_FALSE(ScriptParser::Parse(huge, "t.script", error));
    EXPECT_LT(error.size(), 400u);
    EXPECT_EQ(error.rfind("t.script:1: wrong number of arguments", 0), 0u) << error;
}

TEST(ScriptParser, PrintableTextEndsOnACharacterBoundary) {
    // "方" is three bytes: a cut after 4 bytes finishes the character it is in.
    EXPECT_EQ(app::Printable("a方阵方阵", 2), "a方… (9 more bytes)");
    // The limit of 2 falls inside the three-byte character. Finishing it takes in the whole text,
    // so nothing is left to report as cut.
    EXPECT_EQ(app::Printable("a方", 2), "a方");
    EXPECT_EQ(app::Printable("\t\x7f", 10), "\\t\\x7f");
}

TEST(ScriptParser, OnlyARegularReadableFileIsAScript) {
    TestWorld tw;
    const std::filesystem::path dir = tw.DataDirectory();
    const std::filesystem::path fifo = dir / "fifo.script";
    // Opening a pipe for reading normally blocks until someone opens it for writing. Load has to
    // refuse it without waiting, or this test would hang.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::filesystem::path& path : {dir, fifo, dir / "missing.script"}) {
        std::string error;
        EXPECT_FALSE(ScriptParser::Load(path.string(), error)) << path;
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    }
    // The temporary stream is closed at the end of the statement, so the content is written out
    // before Load reads it.
    std::ofstream(dir / "good.script") << "quit\n";
    std::string error;
    EXPECT_TRUE(ScriptParser::Load((dir / "good.script").string(), error)) << error;
}

TEST(ScriptParser, TypeDropAndPrintTextTakeTheirOneArgument) {
    std::string error;
    const auto script = ScriptParser::Parse(
        "type \"棋手 2\"\ndrop \"/tmp/a photo.jpg\"\nprint-text winsText\n", "t.script", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->steps.size(), 3u);
    EXPECT_EQ(script->steps[0].command, app::ScriptCommand::Type);
    EXPECT_EQ(script->steps[0].text, "棋手 2");
    EXPECT_EQ(script->steps[1].command, app::ScriptCommand::Drop);
    EXPECT_EQ(script->steps[1].name, "/tmp/a photo.jpg");
    EXPECT_EQ(script->steps[2].command, app::ScriptCommand::PrintText);
    EXPECT_EQ(script->steps[2].name, "winsText");
    // Besides missing and surplus arguments, an empty quoted text is refused for type.
    for (const char* bad : {"type\n", "type \"\"\n", "drop\n", "drop a b\n", "print-text\n"})
        EXPECT_FALSE(ScriptParser::Parse(bad, "t.script", error)) << bad;
}

}  // namespace
