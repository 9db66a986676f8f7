// SPDX-License-Identifier: MIT
// The command line of tavolix-batch.
#include "batchoptions.h"

#include <gtest/gtest.h>

namespace {

// Feeds argument lists straight to BatchOptions::parse, with no process started and no file
// opened. A successful parse is judged by the public fields it fills, a failed one by the text of
// error(). The last tests cover what is worked out from the options afterwards, the numbered file
// names and the grade of each maze. A new BatchOptions is used for each command line, so no value
// carries over from one to the next.
TEST(BatchOptions, DefaultsAndEveryOption)
{
    BatchOptions none;
    ASSERT_TRUE(none.parse({}));
    // These defaults are what a run without options uses, so changing one in BatchOptions means
    // changing it here as well.
    EXPECT_EQ(none.width, 100);
    EXPECT_EQ(none.height, 100);
    EXPECT_EQ(none.straightness, 10);
    EXPECT_EQ(none.wallStop, 1);
    EXPECT_FALSE(none.seedGiven);
    EXPECT_EQ(none.count, 1);

    BatchOptions all;
    // Mixes the two ways of giving a value, "--name value" and "--name=value", which must have the
    // same effect. The seed is the largest one accepted, 2^32 - 1; one more is refused in the
    // table of wrong usage.
    ASSERT_TRUE(all.parse({"--size", "60x40", "--straightness", "21", "--wall-stop=0", "--seed", "4294967295",
                           "--maze", "m.bmp", "--answer=a.bmp", "--save-roads", "r.bmp", "--count", "3"}))
        << all.error();
    EXPECT_EQ(all.width, 60);
    EXPECT_EQ(all.height, 40);
    EXPECT_EQ(all.straightness, 21);
    EXPECT_EQ(all.wallStop, 0);
    EXPECT_TRUE(all.seedGiven);
    EXPECT_EQ(all.seed, 4294967295u);
    EXPECT_EQ(all.mazePicture, "m.bmp");
    EXPECT_EQ(all.answerPicture, "a.bmp");
    EXPECT_EQ(all.saveRoads, "r.bmp");
    EXPECT_EQ(all.count, 3);

    BatchOptions roads;
    // --help does not cut the parse short: it only sets a flag, and the other options are still
    // read.
    ASSERT_TRUE(roads.parse({"--roads", "r.bmp", "--help"}));
    EXPECT_EQ(roads.roads, "r.bmp");
    EXPECT_TRUE(roads.help);
}

// Covers the options that cut the grid and place its ends, and wantsGui(), which is false without
// options and true once a shape picture or a text is given.
TEST(BatchOptions, ShapeAndEnds)
{
    BatchOptions none;
    ASSERT_TRUE(none.parse({}));
    EXPECT_EQ(none.shape, "");
    EXPECT_EQ(none.shapeText, "");
    EXPECT_FALSE(none.join);
    EXPECT_FALSE(none.entrance.given);
    EXPECT_FALSE(none.exit.given);
    EXPECT_FALSE(none.wantsGui());

    BatchOptions picture;
    // Row 999 is accepted although the grid here has the default 100 rows: parse checks the form
    // X,Y but does not hold the cell against the grid's size.
    ASSERT_TRUE(picture.parse({"--shape", "heart.png", "--join", "--entrance", "0,999", "--exit=12,0"}))
        << picture.error();
    EXPECT_EQ(picture.shape, "heart.png");
    EXPECT_FALSE(picture.shapeInvert);
    EXPECT_TRUE(picture.join);
    // A separate flag is needed because 0 is a valid column and row, so the coordinates alone
    // cannot tell whether an end was asked for.
    EXPECT_TRUE(picture.entrance.given);
    EXPECT_EQ(picture.entrance.x, 0);
    EXPECT_EQ(picture.entrance.y, 999);
    EXPECT_TRUE(picture.exit.given);
    EXPECT_EQ(picture.exit.x, 12);
    EXPECT_EQ(picture.exit.y, 0);
    EXPECT_TRUE(picture.wantsGui());

    BatchOptions inverted;
    ASSERT_TRUE(inverted.parse({"--shape", "heart.png", "--shape-invert"})) << inverted.error();
    EXPECT_TRUE(inverted.shapeInvert);

    // An empty --font is the default font; the last text counts.
    BatchOptions text;
    // An empty value is allowed for --font but not for --shape-text, which the table of wrong
    // usage refuses.
    ASSERT_TRUE(text.parse({"--shape-text", "はなこ", "--shape-text", "ことり", "--font", ""})) << text.error();
    EXPECT_EQ(text.shapeText, "ことり");
    EXPECT_EQ(text.font, "");
    // Stays false for a text, as the field only records whether --join was given.
    EXPECT_FALSE(text.join);
    EXPECT_TRUE(text.wantsGui());
}

// Messages are compared whole, so rewording one in the program, or changing a range it quotes,
// breaks the row that holds it.
TEST(BatchOptions, WrongUsageNamesTheOptionAndWhatItAccepts)
{
    struct Case {
        std::vector<std::string> args;
        const char *message;
    };
    // The rows go from malformed arguments through values out of range to options that clash or
    // lack a partner. Ranges are tried just past their ends, as with 0 and 22 for 1 to 21. A value
    // that starts with a dash is still taken as the value: "--wall-stop -1" is refused for its
    // range, not as an unknown option. After a bare "--" everything counts as a plain argument, so
    // "--maze" is then unexpected.
    const Case cases[] = {
        {{"--sise", "10x10"}, "unknown option --sise (see --help)"},
        {{"maze.bmp"}, "unexpected argument maze.bmp (see --help)"},
        {{"--size", "20x20", "--maze", "m.bmp", "a.bmp"}, "unexpected argument a.bmp (see --help)"},
        {{"--", "--maze", "m.bmp"}, "unexpected argument --maze (see --help)"},
        {{"--size"}, "Missing value after '--size'."},
        {{"--size", "9x10"}, "--size accepts WxH with W and H from 10 to 1000, not \"9x10\""},
        {{"--size", "10x1001"}, "--size accepts WxH with W and H from 10 to 1000, not \"10x1001\""},
        {{"--size", "100"}, "--size accepts WxH with W and H from 10 to 1000, not \"100\""},
        {{"--size", "20x20x20"}, "--size accepts WxH with W and H from 10 to 1000, not \"20x20x20\""},
        {{"--size", " 20x20"}, "--size accepts WxH with W and H from 10 to 1000, not \" 20x20\""},
        {{"--straightness", "0"}, "--straightness accepts a whole number from 1 to 21, not \"0\""},
        {{"--straightness", "22"}, "--straightness accepts a whole number from 1 to 21, not \"22\""},
        {{"--straightness", "5.5"}, "--straightness accepts a whole number from 1 to 21, not \"5.5\""},
        {{"--wall-stop", "-1"}, "--wall-stop accepts a whole number from 0 to 10, not \"-1\""},
        {{"--wall-stop", "11"}, "--wall-stop accepts a whole number from 0 to 10, not \"11\""},
        {{"--seed", "4294967296"}, "--seed accepts a whole number from 0 to 4294967295, not \"4294967296\""},
        {{"--seed", "seven"}, "--seed accepts a whole number from 0 to 4294967295, not \"seven\""},
        {{"--seed"}, "Missing value after '--seed'."},
        {{"--count", "0"}, "--count accepts a whole number from 1 to 100000, not \"0\""},
        {{"--count", "100001"}, "--count accepts a whole number from 1 to 100000, not \"100001\""},
        {{"--jobs", "0"}, "--jobs accepts a whole number from 1 to 256, not \"0\""},
        {{"--jobs", "257"}, "--jobs accepts a whole number from 1 to 256, not \"257\""},
        {{"--maze", ""}, "--maze needs a file name"},
        {{"--help=yes"}, "Unexpected value after '--help'."},
        {{"--roads", "r.bmp", "--size", "20x20"},
         "--size and --roads cannot be used together: the roads bring their own size"},
        {{"--shape", ""}, "--shape needs a file name"},
        {{"--shape-text", ""}, "--shape-text needs a text"},
        {{"--shape", "a.png", "--shape-text", "A"},
         "--shape and --shape-text cannot be used together: the grid has one shape"},
        {{"--shape", "a.png", "--font", "IPAPGothic"}, "--font is the font of --shape-text, which was not given"},
        {{"--join=yes"}, "Unexpected value after '--join'."},
        {{"--shape-invert"}, "--shape-invert inverts the picture of --shape, which was not given"},
        {{"--entrance"}, "Missing value after '--entrance'."},
        {{"--entrance", "3"},
         "--entrance accepts X,Y, the column and row of a cell counted from 0,0 at the top left, not \"3\""},
        {{"--entrance", "-1,2"},
         "--entrance accepts X,Y, the column and row of a cell counted from 0,0 at the top left, not \"-1,2\""},
        {{"--exit", "3,4,5"},
         "--exit accepts X,Y, the column and row of a cell counted from 0,0 at the top left, not \"3,4,5\""},
        {{"--exit", "3, 4"},
         "--exit accepts X,Y, the column and row of a cell counted from 0,0 at the top left, not \"3, 4\""},
        {{"--exit", "3x4"},
         "--exit accepts X,Y, the column and row of a cell counted from 0,0 at the top left, not \"3x4\""},
        {{"--entrance", "3,3", "--exit", "3,3"},
         "--entrance and --exit are both the cell 3,3: the exit cannot be the entrance"},
        {{"--difficulty", "0"}, "--difficulty accepts a whole number from 1 to 5, not \"0\""},
        {{"--difficulty", "6"}, "--difficulty accepts a whole number from 1 to 5, not \"6\""},
        {{"--ramp", "4-2"}, "--ramp accepts A-B, grades from 1 to 5 with A no more than B, not \"4-2\""},
        {{"--ramp", "0-5"}, "--ramp accepts A-B, grades from 1 to 5 with A no more than B, not \"0-5\""},
        {{"--ramp", "3"}, "--ramp accepts A-B, grades from 1 to 5 with A no more than B, not \"3\""},
        {{"--ramp", "1-5", "--difficulty", "2"},
         "--difficulty and --ramp cannot be used together: each maze has one grade"},
        {{"--stats", ""}, "--stats needs a file name"},
    };
    for (const Case &c : cases) {
        BatchOptions o;
        // On a failure the expected message is printed too, which tells the row apart from the
        // others.
        EXPECT_FALSE(o.parse(c.args)) << c.message;
        EXPECT_EQ(o.error(), c.message);
    }
}

// Covers --version, options given more than once and words with a single dash, each with command
// lines that pass and some that fail.
TEST(BatchOptions, VersionRepeatsAndSingleDashes)
{
    BatchOptions version;
    ASSERT_TRUE(version.parse({"--version"}));
    EXPECT_TRUE(version.version);
    EXPECT_FALSE(version.help);
    // The text ends with its own newline. A new version number has to be entered here too.
    EXPECT_EQ(BatchOptions::versionText(), "tavolix-batch 1.0.0\n");

    // Every repetition is checked; the last one counts.
    BatchOptions repeated;
    // The two spellings of --seed count as the same option, so the later 2 replaces the 1.
    ASSERT_TRUE(repeated.parse({"--seed", "1", "--seed=2", "--maze", "a.bmp", "--maze", "b.bmp"}));
    EXPECT_EQ(repeated.seed, 2u);
    EXPECT_EQ(repeated.mazePicture, "b.bmp");

    // Options have no one-letter forms, so a single dash names the whole word.
    BatchOptions single;
    ASSERT_TRUE(single.parse({"-seed", "3"}));
    EXPECT_EQ(single.seed, 3u);

    struct Case {
        std::vector<std::string> args;
        const char *message;
    };
    // Errors quote the option with the dashes that were typed, as in "-seed". Two rows show that a
    // wrong value is found in either place: "--seed 5 --seed -5" fails on its last value, and
    // "--size 5x5 --size 20x20" on its first, although a good one follows.
    const Case cases[] = {
        {{"--version=1"}, "Unexpected value after '--version'."},
        {{"-seed"}, "Missing value after '-seed'."},
        {{"-x"}, "unknown option -x (see --help)"},
        {{"--count", "2", "--bogus=3"}, "unknown option --bogus (see --help)"},
        {{"--seed", "5", "--seed", "-5"}, "--seed accepts a whole number from 0 to 4294967295, not \"-5\""},
        {{"--size", "5x5", "--size", "20x20"}, "--size accepts WxH with W and H from 10 to 1000, not \"5x5\""},
        {{"--maze", "m.bmp", "--answer"}, "Missing value after '--answer'."},
    };
    for (const Case &c : cases) {
        BatchOptions o;
        EXPECT_FALSE(o.parse(c.args)) << c.message;
        EXPECT_EQ(o.error(), c.message);
    }
}

// The number goes before the last dot of the file name, and only the part after the last slash
// counts as the name. So "a.b.bmp" with 3 becomes "a.b-3.bmp", while the dot in "dir.v1/out"
// belongs to the directory and the number goes at the end.
TEST(BatchOptions, NumberedNamesGoBeforeTheExtension)
{
    struct Case {
        const char *path;
        int n;
        const char *numbered;
    };
    // A dot that begins the name starts no extension, so ".hidden" becomes ".hidden-5" and not
    // "-5.hidden". Percent signs must come through unchanged, which would fail if the path were
    // used as a format string, and so must names outside ASCII.
    const Case cases[] = {
        {"out.bmp", 2, "out-2.bmp"},
        {"out", 1, "out-1"},
        {"a.b.bmp", 3, "a.b-3.bmp"},
        {"dir.v1/out", 4, "dir.v1/out-4"},
        {"dir.v1/out.bmp", 4, "dir.v1/out-4.bmp"},
        {".hidden", 5, ".hidden-5"},
        {"dir/.hidden", 5, "dir/.hidden-5"},
        {"m%d%s%n.bmp", 12, "m%d%s%n-12.bmp"},
        {"迷路.bmp", 7, "迷路-7.bmp"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BatchOptions::numberedPath(c.path, c.n), c.numbered) << c.path;
}

} // namespace

// gradeOf takes the number of a maze, counted from 1, and gives 0 when no grade was asked for.
// --difficulty gives each maze the same grade, and --ramp spreads its grades over --count mazes
// from the first to the last.
TEST(BatchOptions, TheGradeOfEachMaze)
{
    struct Case {
        std::vector<std::string> args;
        std::vector<int> grades; // of mazes 1, 2, ...
    };
    // The ramps match even steps with halves rounded up. For 1-5 over 9 mazes a step is 4 / 8 =
    // 0.5, so maze 2 is at 1.5 and gets 2, maze 3 is at 2 and gets 2, and maze 9 gets 5. For 2-3
    // over 4 mazes a step is a third, which gives 2, 2, 3, 3. A ramp over the default single maze
    // has no step at all and gives its first grade, 3 for 3-5.
    const Case cases[] = {
        {{}, {0, 0, 0}},
        {{"--difficulty", "4", "--count", "3"}, {4, 4, 4}},
        {{"--ramp", "1-5", "--count", "5"}, {1, 2, 3, 4, 5}},
        {{"--ramp", "2-3", "--count", "4"}, {2, 2, 3, 3}},
        {{"--ramp", "1-5", "--count", "9"}, {1, 2, 2, 3, 3, 4, 4, 5, 5}},
        {{"--ramp", "3-5"}, {3}},
    };
    for (const Case &c : cases) {
        BatchOptions o;
        ASSERT_TRUE(o.parse(c.args)) << o.error();
        std::vector<int> grades;
        // The number of expected grades sets how many mazes are asked about, not --count: the
        // first row asks for three with the default count of 1.
        for (int i = 1; i <= int(c.grades.size()); ++i)
            grades.push_back(o.gradeOf(i));
        EXPECT_EQ(grades, c.grades);
    }
}
