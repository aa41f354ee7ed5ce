/*
 * Runs CommandLine::Parse on tables of argument vectors and checks the resulting kind, method,
 * list name and hidden flag, or the exact error text. Then checks the help and version texts,
 * first in English and then with a translator in place. The error cases compare whole messages, so
 * they also pin down which of Parse's checks answers first. The methods expected here repeat the
 * parser's option table by hand, so changing one of them there needs a change here.
 */
#include "remote/CommandLine.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/TableTranslator.h"

namespace quillmark {
namespace {

using Kind = CommandLine::Kind;

TEST(CommandLineTest, EachOptionNamesItsCommand) {
    struct Case {
        std::vector<std::string> args;
        Kind kind;
        std::string method;
        std::string listName;
        // Left out by the cases that do not start hidden; the default fills it in.
        bool hidden = false;
    };
    // The joined form is split at its first '=' only, so "--launch=a=b" gives the name "a=b".
    // "--status" is a remote command with an empty method.
    const Case cases[] = {
        {{}, Kind::Run, "", ""},
        {{"--hidden"}, Kind::Run, "", "", true},
        {{"--launch", "Morning Routine"}, Kind::Remote, "Launch", "Morning Routine"},
        {{"--launch=Morning Routine"}, Kind::Remote, "Launch", "Morning Routine"},
        {{"--launch", "--pause"}, Kind::Remote, "Launch", "--pause"},  // a list may be named so
        {{"--launch=a=b"}, Kind::Remote, "Launch", "a=b"},
        {{"--pause"}, Kind::Remote, "TogglePause", ""},
        {{"--next"}, Kind::Remote, "Next", ""},
        {{"--previous"}, Kind::Remote, "Previous", ""},
        {{"--restart"}, Kind::Remote, "Restart", ""},
        {{"--add-minute"}, Kind::Remote, "AddMinute", ""},
        {{"--complete"}, Kind::Remote, "MarkCompleted", ""},
        {{"--stop"}, Kind::Remote, "Stop", ""},
        {{"--show"}, Kind::Remote, "ShowMainWindow", ""},
        {{"--quit"}, Kind::Remote, "Quit", ""},
        {{"--status"}, Kind::Remote, "", ""},
        {{"--help"}, Kind::Help, "", ""},
        {{"-h"}, Kind::Help, "", ""},
        {{"--version"}, Kind::Version, "", ""},
    };
    for (const Case& c : cases) {
        const CommandLine line = CommandLine::Parse(c.args);
        // The empty vector has no front(), so it gets a label of its own.
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.front());
        EXPECT_EQ(c.kind, line.kind) << line.error;
        EXPECT_EQ(c.method, line.method);
        EXPECT_EQ(c.listName, line.listName);
        EXPECT_EQ(c.hidden, line.hidden);
    }
}

TEST(CommandLineTest, WrongUseSaysWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // An argument is judged by itself before it is set against an earlier option: in "--launch A
    // B" the A is taken as the name and B fails as unexpected, not as a second option. For
    // "--hidden --launch A" the name is taken first, then the two options clash.
    const Case cases[] = {
        {{"--launch"}, "option '--launch' needs the name of a list"},
        {{"--launch="}, "option '--launch' needs the name of a list"},
        {{"--launch", ""}, "option '--launch' needs the name of a list"},
        {{"--paws"}, "unknown option '--paws'"},
        {{"-p"}, "unknown option '-p'"},
        {{"Morning"}, "unexpected argument 'Morning'"},
        {{"--pause=yes"}, "option '--pause' takes no value"},
        {{"--pause", "--next"}, "one option at a time: '--pause' and '--next'"},
        {{"--help", "--stop"}, "one option at a time: '--help' and '--stop'"},
        {{"--launch", "A", "B"}, "unexpected argument 'B'"},
        {{"--hidden=yes"}, "option '--hidden' takes no value"},
        {{"--hidden", "--launch", "A"}, "one option at a time: '--hidden' and '--launch'"},
    };
    for (const Case& c : cases) {
        const CommandLine line = CommandLine::Parse(c.args);
        SCOPED_TRACE(c.args.front());
        EXPECT_EQ(Kind::Invalid, line.kind);
        EXPECT_EQ(c.error, line.error);
    }
}

TEST(CommandLineTest, HelpListsEveryOption) {
    const std::string help = CommandLine::HelpText();
    for (const char* option :
         {"--launch NAME", "--pause", "--next", "--previous", "--restart", "--complete",
          "--add-minute", "--stop",
          "--show", "--quit", "--status", "--hidden", "--help", "--version"}) {
        EXPECT_NE(std::string::npos, help.find(option)) << option;
    }
    // Holds only in a build that defines QUILLMARK_VERSION as "3"; without the macro the text is
    // "Quillmark" and a line break.
    EXPECT_EQ("Quillmark 3\n", CommandLine::VersionText());
}

// In another language the descriptions and messages change, never the
// option names the user types, and the descriptions keep their column.
TEST(CommandLineTest, HelpAndErrorsInAnotherLanguageKeepTheOptionNames) {
    // A text missing from this table stays English, as the --next line below shows.
    const testing::TableTranslator german({
        {"pause the session, or resume it", "die Sitzung pausieren oder fortsetzen"},
        {"launch the list NAME as stored", "die Liste NAME wie gespeichert starten"},
        {"print this help", "diese Hilfe ausgeben"},
        {"unknown option '%s'", "unbekannte Option „%s“"},
        {"one option at a time: '%s' and '%s'", "nur eine Option auf einmal: „%s“ und „%s“"},
    });
    const std::string help = CommandLine::HelpText();
    // Names are padded to 16 characters after two spaces: "--pause" is 7 long and gets 9,
    // "--launch NAME" is 13 and gets 3. The leading line break ties each match to the start of a
    // line.
    for (const char* line : {"\n  --pause         die Sitzung pausieren oder fortsetzen\n",
                             "\n  --launch NAME   die Liste NAME wie gespeichert starten\n",
                             "\n  --help          diese Hilfe ausgeben\n",
                             "\n  --next          move on to the next activity (or finish the "
                             "session)\n"}) {
        EXPECT_NE(std::string::npos, help.find(line)) << line;
    }
    EXPECT_EQ("unbekannte Option „--paws“", CommandLine::Parse({"--paws"}).error);
    EXPECT_EQ("nur eine Option auf einmal: „--pause“ und „--next“",
              CommandLine::Parse({"--pause", "--next"}).error);
}

}  // namespace
}  // namespace quillmark
