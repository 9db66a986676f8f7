// SPDX-License-Identifier: MIT
#include "batchoptions.h"

#include "batchbookoptions.h"
#include "filename.h"
#include "mazelimits.h"

#include <QCommandLineParser>

#include <charconv>
#include <cmath>

namespace {
// A whole decimal number and nothing else.
bool wholeNumber(const std::string &text, std::int64_t &value)
{
    // The length limit keeps the digits well inside 64 bits: twelve nines is 999999999999. It also
    // leaves room for the longest value the callers accept, the ten digits of 4294967295.
    if (text.empty() || text.size() > 12)
        return false;
    const char *end = text.data() + text.size();
    // from_chars takes no leading blank or plus sign but does take a minus, so "-5" passes as -5
    // and callers must test the lower bound themselves. For "12x" it stores 12 and stops at the x;
    // the ptr == end test then refuses it. After false, value may therefore have changed and must
    // not be used.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// Every option once: the parser is built from this table and so is --help.
// A help text may run on several lines; the usage indents them under the first.
struct OptionText {
    // Without dashes. parse() looks options up by this same text, so a renamed row needs its
    // lookups there renamed too.
    const char *name;
    const char *valueName; // null for a switch
    // Handed to Qt as the description as well as printed by usage(); a line break in it is turned
    // into an indented line only by usage().
    const char *help;
};
// The order of the rows is the order in --help. A row only makes an option known to the parser; it
// has no effect until parse() or BatchBookOptions reads it by name. The ranges and defaults in the
// texts are typed by hand, not taken from the limits parse() checks, so a changed limit needs its
// text changed here as well. "help" and "version" are ordinary switches, which parse() merely
// records.
constexpr OptionText optionTexts[] = {
    {"roads", "FILE", "start from the roads of a maze file"},
    {"grid", "KIND", "the kind of grid: square (default), hex, triangle or\n"
                     "circle; --roads with a maze document brings its own"},
    {"size", "WxH", "grid size without --roads, 10 to 1000 each (default 100x100);\n"
                    "not for a circle"},
    {"rings", "R", "rings of a circle grid without --roads, 5 to 500 (default 20)"},
    {"shape", "FILE", "cut the grid to the shape of a picture (PNG, JPEG, GIF,\n"
                      "BMP, SVG, ...), fitted into the grid and centred: a cell\n"
                      "is inside where the picture stands out from its own\n"
                      "ground (dark on light, light on dark) or what a closed\n"
                      "outline encloses, or opaque when it has transparency;\n"
                      "replaces the shape of --roads"},
    {"shape-invert", nullptr, "swap inside and outside over the --shape picture"},
    {"shape-text", "TEXT", "cut the grid to the shape of a text, drawn in bold as\n"
                           "large as the grid allows; its letters are joined in\n"
                           "reading order, the maze entered at the first letter\n"
                           "and left at the last"},
    {"font", "NAME", "font family of --shape-text (default: the program's\n"
                     "Japanese font)"},
    {"join", nullptr, "join a shape's parts into one maze, adding the fewest\n"
                      "cells; without it a shape in parts is refused"},
    {"entrance", "X,Y", "enter the maze at this cell, counted from 0,0 at the\n"
                        "top left (default: the first inside cell in reading\n"
                        "order); on a hex, triangle or circle grid also a cell\n"
                        "index, and on a circle RING,POSITION (default: the\n"
                        "outer ring at 12 o'clock)"},
    {"exit", "X,Y", "leave the maze at this cell (default: the last inside\n"
                    "cell; on a circle the centre)"},
    {"straightness", "N", "how long corridors run straight, 1 to 21 (default 10)"},
    {"wall-stop", "N", "chance in tenths that a straight run ends at an obstacle,\n0 to 10 (default 1)"},
    {"seed", "N", "seed of the random generator, 0 to 4294967295\n(default: a new one each run); maze i of --count uses N + i - 1"},
    {"difficulty", "N", "grow each maze until it is of grade N, 1 (very easy) to\n5 (very hard): maze i grows from seed S + k * 2654435769\n(k = 0, 1, ...) for its seed S, at most 20 million cells\nin all (200 to 5000 times), and keeps the closest grade;\nits line tells the seed it grew from"},
    {"ramp", "A-B", "as --difficulty, the grades rising from A to B over the\nmazes of --count"},
    {"jobs", "N", "grow and draw this many mazes of --count at once, 1 to 256\n(default: the machine's cores); the same mazes and pages\nfor any N"},
    {"stats", "FILE", "write the measures of every maze as CSV, one row a maze"},
    {"print-grade", nullptr, "print each maze's grade beside its title on the pages, as\nfive stars (★★★☆☆ for grade 3)"},
    {"maze", "FILE", "write the maze picture without the answer"},
    {"answer", "FILE", "write the maze picture with the answer in red (a PNG on\n"
                       "a hex, triangle or circle grid)"},
    {"png", "FILE", "write the maze picture as a PNG, on every grid"},
    {"answer-png", "FILE", "write the maze picture with the answer in red as a PNG"},
    {"graph", "FILE", "write the maze as a graph (JSON): cells, centres,\n"
                      "neighbours, passages and the answer"},
    {"save-roads", "FILE", "write the roads as a maze file (a square grid) or the\n"
                           "maze as a maze document (JSON, the other grids)"},
    {"count", "N", "make N mazes from the same roads, 1 to 100000 (default 1);\noutput names get -1, -2, ... before their "
                   "extension"},
    {"pdf", "FILE", "write one PDF of the pages of every maze, then of every\nanswer (a puzzle book with --count)"},
    {"svg", "FILE", "write the maze page as an SVG, at its size in millimetres"},
    {"answer-svg", "FILE", "write the answer page as an SVG"},
    {"svg-bare", nullptr, "write the SVGs as the maze alone for cutters and plotters:\nno page, the title as outlines, no font named, the walls\nin the order a pen draws them with least travel"},
    {"paper", "NAME", "paper of the pages: auto, a3, b4, a4, b5, a5 or postcard\n(default auto: the paper whose preset is the maze's size,\nelse a4); for a book also letter, legal, tabloid, and\nany size as WxHin or WxHmm, such as the print-on-demand\ntrims 8.5x11in, 8x10in, 7x10in, 6x9in, 5.5x8.5in\n(with --scale true and no book option: one maze a page)"},
    {"orientation", "NAME", "auto, portrait or landscape (default auto: landscape when\nthe maze is wider than high)"},
    {"scale", "NAME", "size of the maze on the paper: fit (default: as large as\nthe paper holds) or true (1 mm a cell, centred; refused\nwhen the maze does not fit the paper; a hexagon 1 mm wide,\na triangle's side and a ring 1 mm)"},
    {"pages", "NAME", "pages in the PDF: both, maze or answer (default both)"},
    {"title", "TEXT", "printed above each maze; answer pages add \"（答）\", and with\n--count each page adds its maze's number; a title too long\nfor its line shrinks down to 6 pt, then is cut, which is\ntold on standard error"},
    {"name-line", nullptr, "a line under the title of each maze page for the solver:\n\"名前 ______  日付 ______\" (\"Name ______  Date ______\" in\nEnglish); the maze shrinks to make room (not on answer\npages, --tiles posters or --svg-bare SVGs)"},
    {"tiles", "CxR", "split each maze of the PDF over C x R sheets of the paper\n(1 to 10 each) with 10 mm overlaps, marks to put them\ntogether and each sheet's number; with --scale true 1 mm\na cell over the sheets, with fit as large as they hold"},
    {"bleed", nullptr, "a book's pages with a bleed of 0.125 in (3 mm on a metric\npaper) around the trim, and TrimBox and BleedBox"},
    {"gutter", nullptr, "mirror the margins of facing pages and add to the inside\none a gutter that grows with the page count (see the manual)"},
    {"wall", "WIDTH", "thickness of the walls, such as 0.5pt or 0.2mm (default:\na fifth of a cell, never under 0.25 pt)"},
    {"answer-style", "NAME", "the answer line: red (default), black (bold) or dashed"},
    {"per-page", "N", "mazes on a page of the book: 1 (default), 2, 4 or 6"},
    {"answers-per-page", "N", "answers on a page of the answer key: 1 (default), 4, 6 or 9;\neach says its puzzle number and the page of its maze"},
    {"page-numbers", nullptr, "number the pages (default in a book of several pages)"},
    {"no-page-numbers", nullptr, "leave the pages unnumbered"},
    {"start-number", "N", "puzzle number of the first maze, 1 to 1000000 (default 1),\nto make one book of several runs"},
    {"title-page", nullptr, "begin the book with a page of the title"},
    {"answers-divider", nullptr, "an \"Answers\" page before the answer key"},
    {"even-pages", nullptr, "add a blank page at the end when the pages are odd"},
    {"lang", "NAME", "language of the pages' words: ja or en (default: the\nenvironment's, as the program's)"},
    {"help", nullptr, "show this text"},
    {"version", nullptr, "show the version"},
};

// The option an argument names, dashes and any "=value" taken off; empty for
// an argument that is no option.
std::string optionName(const std::string &arg)
{
    // A lone "-" is too short to name an option. "--" gets past this test but still yields an
    // empty name, as nothing follows its dashes.
    if (arg.size() < 2 || arg[0] != '-')
        return {};
    const std::size_t start = arg[1] == '-' ? 2 : 1;
    // The second argument of substr is a length, hence the subtraction: in "--seed=7" the '=' is
    // at 6 and the name starts at 2, which gives the four letters of "seed". Without an '=' the
    // rest of the argument is the name.
    return arg.substr(start, arg.find('=') == std::string::npos ? std::string::npos : arg.find('=') - start);
}

// How the user spelled an option the parser did not know ("-x" or "--x").
std::string spelled(const std::vector<std::string> &args, const std::string &name)
{
    // Both tests are needed. The prefix shows that two dashes were typed, which optionName() takes
    // off, and the comparison keeps a longer option from matching: for the name "colour",
    // "--colours" is passed over while "--colour=red" is found. When no argument matches, the name
    // was given with one dash.
    for (const std::string &arg : args) {
        if (arg.rfind("--" + name, 0) == 0 && optionName(arg) == name)
            return "--" + name;
    }
    return "-" + name;
}
}

// Returns false so that a check can store its message and leave parse() in one statement. The text
// becomes what error() gives.
bool BatchOptions::refuse(const std::string &why)
{
    reason = why;
    return false;
}

// Builds the help from optionTexts, one row an option: two spaces, the option with its value's
// name padded to a column, then the help text.
std::string BatchOptions::usage()
{
    // Width of the option column, not counting the two spaces before it.
    constexpr std::size_t column = 20;
    std::string text = "Usage: tavolix-batch [options]\n"
                       "Grows mazes without windows and writes them as BMP or PNG pictures,\n"
                       "as graphs, and as PDF and SVG pages for printing.\n"
                       "\n";
    for (const OptionText &o : optionTexts) {
        std::string left = std::string("--") + o.name;
        if (o.valueName)
            left += std::string(" ") + o.valueName;
        // Pads to the column but always leaves at least one space before the help. "--seed N" is
        // filled up to 20 characters, while "--answers-per-page N" is 20 long already and becomes
        // 21, so its first help line starts one place further right.
        left.resize(std::max(column, left.size() + 1), ' ');
        text += "  " + left;
        for (const char *c = o.help; *c; ++c) {
            text += *c;
            // The extra 2 stands for the spaces put before each option, so that continued lines
            // start at the same place as the first.
            if (*c == '\n')
                text += std::string(column + 2, ' ');
        }
        text += '\n';
    }
    // This text promises scripts the meaning of each exit status and what is written after a
    // failure; keep it in step with the program's behaviour when either changes.
    text += "\n"
            "Prints one line per maze. Exit status: 0 done, 1 a file (or the standard\n"
            "output) could not be read or written, or the shape falls into parts and\n"
            "--join was not given; 2 wrong usage, an output that is the --roads or\n"
            "--shape file or another output, a shape with no inside cell, an --entrance\n"
            "or --exit off the grid or outside the shape, or the exit on the entrance.\n"
            "Nothing is written after status 2, nor after a shape in parts.\n";
    return text;
}

std::string BatchOptions::versionText()
{
    // TAVOLIX_VERSION has to be a string, since it is joined to one here. The line break is
    // included, so the text can be printed as it is.
    return std::string("tavolix-batch ") + TAVOLIX_VERSION + "\n";
}

// maze counts from 1 to count. The result is 0 when neither --difficulty nor --ramp was given,
// which means that a maze of any grade will do.
int BatchOptions::gradeOf(int maze) const
{
    // parse() accepts no grade below 1 for a ramp, so 0 can only mean that there is none.
    if (rampFrom == 0)
        return difficulty;
    // A single maze takes the lower grade; this also keeps the division below from having count -
    // 1 = 0 under it.
    if (count <= 1)
        return rampFrom;
    // Evenly from the first maze's grade to the last's, never down.
    const double f = double(maze - 1) / double(count - 1);
    // lround takes halves away from zero. With --ramp 1-3 and five mazes, the amounts added are 0,
    // 0.5, 1, 1.5 and 2, which round to 0, 1, 1, 2 and 2, so the grades are 1, 2, 2, 3 and 3. The
    // first and last mazes get exactly rampFrom and rampTo.
    return rampFrom + int(std::lround(f * double(rampTo - rampFrom)));
}

std::string BatchOptions::numberedPath(const std::string &path, int n)
{
    // The start of the file name is needed to tell an extension from a dot in a directory: in
    // "dir.v1/out" the last dot is at 3 and the name starts at 7, so the dot is not an
    // extension's.
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    std::string tag(1, '-');
    tag += std::to_string(n);
    // With <= rather than <, a name that begins with its only dot is taken as having no extension:
    // ".maze" becomes ".maze-2", not "-2.maze". Of several dots the last counts, so "a.b.png"
    // becomes "a.b-2.png".
    if (dot == std::string::npos || dot <= nameStart)
        return path + tag;
    return path.substr(0, dot) + tag + path.substr(dot);
}

// Works in stages: Qt splits the arguments, each option's values are checked alone, and then the
// options are checked against one another. The first refusal ends it, leaving the members read so
// far already set, so they are not to be used after false. Members such as grid, width and the
// output paths keep their present value when their option is absent; the documented defaults hold
// for a newly made object.
bool BatchOptions::parse(const std::vector<std::string> &args)
{
    reason.clear();
    QCommandLineParser parser;
    // No option has a one-letter form: "-seed" means --seed, and "-x" is
    // reported whole rather than letter by letter.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // An option made with a value name expects a value; one made without is a switch, and giving
    // it a value is an error.
    for (const OptionText &o : optionTexts) {
        parser.addOption(o.valueName ? QCommandLineOption(o.name, o.help, o.valueName) : QCommandLineOption(o.name, o.help));
    }
    // Qt takes the first entry as the program's name and does not read it as an option, so one has
    // to stand before the user's arguments.
    QStringList arguments{"tavolix-batch"};
    for (const std::string &arg : args) {
        // Qt would read the stray bytes as U+FFFD, and two such names as one.
        if (!FileName::isUtf8(arg))
            return refuse("argument " + FileName::shown(arg) + " is not UTF-8; file names must be given in UTF-8");
        arguments << QString::fromStdString(arg);
    }

    // The parser never exits or prints here. Its own text names a missing or
    // unwanted value with the argument as given; an unknown option it names
    // without its dashes, so that one is told as the user spelled it.
    if (!parser.parse(arguments)) {
        // An unknown option is told before any other trouble.
        if (!parser.unknownOptionNames().isEmpty())
            return refuse("unknown option " + spelled(args, parser.unknownOptionNames().first().toStdString()) +
                          " (see --help)");
        return refuse(parser.errorText().toStdString());
    }
    // Every value belongs to an option: a word left over is most often a file
    // name whose option was forgotten.
    if (!parser.positionalArguments().isEmpty())
        return refuse("unexpected argument " + parser.positionalArguments().first().toStdString() + " (see --help)");

    // Only recorded: the checks go on, so wrong usage beside --help still makes parse() return
    // false, with help already set.
    help = parser.isSet("help");
    // Read early because the cells of --entrance and --exit are read differently on each kind of
    // grid, whatever the order on the command line.
    for (const QString &given : parser.values("grid")) {
        const auto kind = gridKindFromName(given.toStdString());
        if (!kind)
            return refuse("--grid accepts square, hex, triangle or circle, not \"" + given.toStdString() + "\"");
        grid = *kind;
        // grid alone cannot tell "--grid square" from no --grid at all, since square is the
        // default.
        gridGiven = true;
    }
    version = parser.isSet("version");
    // Every value given is checked, even one a later repetition overrides;
    // the last one counts.
    bool sizeGiven = false;
    for (const QString &given : parser.values("size")) {
        const std::string value = given.toStdString();
        // Splits at the first x, small or capital: "120X80" gives 120 and 80. In "10x20x30" the
        // second part is "20x30", which wholeNumber() refuses.
        const std::size_t x = value.find_first_of("xX");
        std::int64_t w = 0, h = 0;
        using mazeLimits::maxSide, mazeLimits::minSide;
        if (x == std::string::npos || !wholeNumber(value.substr(0, x), w) || !wholeNumber(value.substr(x + 1), h) ||
            w < minSide || w > maxSide || h < minSide || h > maxSide)
            return refuse("--size accepts WxH with W and H from " + std::to_string(minSide) + " to " +
                          std::to_string(maxSide) + ", not \"" + value + "\"");
        // Narrowed only after the range check, so nothing is cut off.
        width = int(w);
        height = int(h);
        sizeGiven = true;
    }
    // The options that take one whole number, with inclusive bounds. The value is kept in 64 bits
    // so that the range is checked before narrowing: a seed of 4294967296 is refused rather than
    // wrapped to 0.
    struct Number {
        const char *name;
        std::int64_t low, high;
        std::int64_t value;
        bool given;
    };
    // Each value starts from its member, so an option not given writes the same value back. The
    // members are filled by position further down; a row added or moved here must be followed
    // there.
    Number numbers[] = {{"rings", GridSpec::minRings, GridSpec::maxRings, rings, false},
                        {"straightness", mazeLimits::minStraightness, mazeLimits::maxStraightness, straightness, false},
                        {"wall-stop", mazeLimits::minWallStop, mazeLimits::maxWallStop, wallStop, false},
                        {"seed", 0, 4294967295LL, seed, false},
                        {"count", 1, 100000, count, false},
                        {"difficulty", 1, 5, difficulty, false},
                        {"jobs", 1, 256, jobs, false}};
    for (Number &number : numbers) {
        for (const QString &given : parser.values(number.name)) {
            const std::string value = given.toStdString();
            if (!wholeNumber(value, number.value) || number.value < number.low || number.value > number.high)
                return refuse(std::string("--") + number.name + " accepts a whole number from " +
                              std::to_string(number.low) + " to " + std::to_string(number.high) + ", not \"" + value +
                              "\"");
            number.given = true;
        }
    }
    // The indexes are the places of the rows in numbers.
    rings = int(numbers[0].value);
    const bool ringsGiven = numbers[0].given;
    straightness = int(numbers[1].value);
    wallStop = int(numbers[2].value);
    seed = std::uint32_t(numbers[3].value);
    seedGiven = numbers[3].given;
    count = int(numbers[4].value);
    // 0 is below the accepted range of both --difficulty and --jobs, so here and in jobs it can
    // stand for "not given".
    difficulty = numbers[5].given ? int(numbers[5].value) : 0;
    jobs = numbers[6].given ? int(numbers[6].value) : 0;
    for (const QString &given : parser.values("ramp")) {
        const std::string value = given.toStdString();
        // The first dash separates the grades: "2-4" gives 2 and 4. A leading dash leaves the
        // first part empty, which is refused. Equal grades such as "3-3" are accepted. Testing a
        // >= 1, b <= 5 and a <= b is enough to bound both.
        const std::size_t dash = value.find('-');
        std::int64_t a = 0, b = 0;
        if (dash == std::string::npos || !wholeNumber(value.substr(0, dash), a) ||
            !wholeNumber(value.substr(dash + 1), b) || a < 1 || b > 5 || a > b)
            return refuse("--ramp accepts A-B, grades from 1 to 5 with A no more than B, not \"" + value + "\"");
        rampFrom = int(a);
        rampTo = int(b);
    }
    if (difficulty != 0 && rampFrom != 0)
        return refuse("--difficulty and --ramp cannot be used together: each maze has one grade");

    // Pairs an option with the member its path goes to. path is a reference, so assigning it sets
    // the member itself.
    struct Output {
        const char *name;
        std::string &path;
    };
    // The input files --roads and --shape are here too, as they are read in the same way.
    const Output outputs[] = {{"roads", roads},           {"shape", shape}, {"maze", mazePicture},
                              {"answer", answerPicture}, {"save-roads", saveRoads}, {"pdf", pdf},
                              {"svg", svg},              {"answer-svg", answerSvg},
                              {"graph", graph},          {"png", png},
                              {"answer-png", answerPng}, {"stats", stats}};
    for (const Output &output : outputs) {
        for (const QString &given : parser.values(output.name)) {
            // An empty name, as from "--pdf=", is refused because an empty path means "not given"
            // in the checks below and in wantsPaper() and its like.
            if (given.isEmpty())
                return refuse(std::string("--") + output.name + " needs a file name");
            output.path = given.toStdString();
        }
    }
    // The paper's words: every value given is checked, the last one counts.
    const auto word = [&](const char *name, const char *accepted, auto named, auto &into) {
        for (const QString &given : parser.values(name)) {
            // named turns the word into a value that tests false when the word is unknown. into is
            // changed only by an accepted word, so without the option it keeps its default.
            const auto value = named(given);
            if (!value)
                return refuse(std::string("--") + name + " accepts " + accepted + ", not \"" + given.toStdString() +
                              "\"");
            into = *value;
        }
        return true;
    };
    // These readers are static and cannot reach refuse(), so their message comes back through this
    // string. They must run before the checks below, which depend on paper, book and bookLayout.
    std::string bookError;
    if (!BatchBookOptions::read(parser, paper, book, bookLayout, bookError) ||
        !BatchBookOptions::readLanguage(parser, language, bookError))
        return refuse(bookError);
    // word() has already stored the message, so a plain false is enough; the || stops at the first
    // refusal and keeps its reason.
    if (!word("orientation", "auto, portrait or landscape", PageRule::orientationNamed, orientation) ||
        !word("scale", "fit or true", PaperChoice::scaleNamed, scale) ||
        !word("pages", "both, maze or answer", PaperChoice::pagesNamed, pages))
        return false;
    if (!word("tiles", "CxR, C and R from 1 to 10, not both 1", PosterPlan::tilesNamed, tiles))
        return false;
    if (tiles.several()) {
        // Paper::Auto with autoSheet off is not the automatic choice but a sheet that has no Paper
        // value. It is tested before bookLayout, which such a sheet asks for too, so that the
        // message names the paper.
        if (paper == Paper::Auto && !book.autoSheet)
            return refuse("--tiles takes the named papers and the trims, not " + book.sheet.shown.toStdString());
        if (bookLayout)
            return refuse("--tiles makes a poster of each maze, one maze over several sheets: not with a book's options");
        if (!svg.empty() || !answerSvg.empty())
            return refuse("--tiles splits the pages of --pdf: an SVG is one sheet, not with --svg or --answer-svg");
        if (pdf.empty())
            return refuse("--tiles splits the pages of --pdf, which was not given");
    }
    nameLine = parser.isSet("name-line");
    // The book's settings carry their own copy, so the line is known to the book layout as well as
    // to the single pages.
    book.nameLine = nameLine;
    if (nameLine && tiles.several())
        return refuse("--name-line is for the pages of one sheet: not with --tiles");
    svgBare = parser.isSet("svg-bare");
    if (svgBare && svg.empty() && answerSvg.empty())
        return refuse("--svg-bare is the form of --svg and --answer-svg, neither of which was given");
    // isSet() has to come first, since constLast() must not be called on an empty list. Unlike a
    // file name, an empty title is accepted.
    if (parser.isSet("title"))
        title = parser.values("title").constLast().toStdString();
    // A sheet the page rule knows (Letter, Legal, Tabloid, the trims) asks
    // for a book only by its size: at true size it takes one maze a page as
    // the presets do.
    if (bookLayout && scale == PaperScale::True && paper != Paper::Auto && !BatchBookOptions::asksForBook(parser))
        bookLayout = false;
    // Has to follow the step above, which takes a known sheet without other book options out of
    // the book layout. What still has bookLayout set here, including a sheet that leaves paper at
    // Auto, cannot be printed at true size.
    if (bookLayout && scale == PaperScale::True)
        return refuse("--scale true prints one maze a page at 1 mm a cell: a book's mazes are fitted to their places");
    // A paper the page rule does not know leaves paper at Auto.
    if (paper == Paper::Auto && !book.autoSheet && (!svg.empty() || !answerSvg.empty()))
        return refuse("--svg and --answer-svg take the named papers and the trims, not " +
                      book.sheet.shown.toStdString());

    for (const QString &given : parser.values("shape-text")) {
        // Refused because an empty shapeText means that no text shape was asked for, here and in
        // wantsShapeSource().
        if (given.isEmpty())
            return refuse("--shape-text needs a text");
        shapeText = given.toStdString();
    }
    if (parser.isSet("font"))
        font = parser.values("font").constLast().toStdString();
    join = parser.isSet("join");
    printGrade = parser.isSet("print-grade");
    shapeInvert = parser.isSet("shape-invert");
    const auto cell = [&](const char *name, Cell &into) {
        for (const QString &given : parser.values(name)) {
            const std::string value = given.toStdString();
            const std::size_t comma = value.find(',');
            // A lone number is a cell index, on the grids that number their cells for files.
            into.byIndex = comma == std::string::npos && (grid != GridKind::Square || parser.isSet("roads")) &&
                           wholeNumber(value, into.x) && into.x >= 0;
            // wholeNumber() has already put the index in x. Clearing y drops the row of an earlier
            // "X,Y" for the same option and lets two indexes be compared by x alone. On a hex grid
            // "7" becomes x = 7, y = 0 with byIndex set; on a square grid without --roads it goes
            // on to be refused for its missing comma.
            if (into.byIndex) {
                into.given = true;
                into.y = 0;
                continue;
            }
            // The signs are tested because wholeNumber() lets a minus through. There is no upper
            // bound here, as the size of the grid may still have to come from --roads.
            if (comma == std::string::npos || !wholeNumber(value.substr(0, comma), into.x) ||
                !wholeNumber(value.substr(comma + 1), into.y) || into.x < 0 || into.y < 0)
                return refuse(std::string("--") + name +
                              (grid == GridKind::Square
                                   ? " accepts X,Y, the column and row of a cell counted from 0,0 at the top left"
                               : grid == GridKind::Circle
                                   ? " accepts a cell index or RING,POSITION, the ring counted from 0 at the centre"
                                     " and the position clockwise from 0 at 12 o'clock"
                                   : " accepts a cell index or X,Y, the column and row of a cell counted from 0,0"
                                     " at the top left") +
                              ", not \"" + value + "\"");
            into.given = true;
        }
        return true;
    };
    // Needs grid to be settled, as both the accepted forms and the wording of a refusal depend on
    // it.
    if (!cell("entrance", entrance) || !cell("exit", exit))
        return false;

    // From here on options are checked against one another. This waits until all of them are read,
    // so their order on the command line makes no difference.
    if (sizeGiven && !roads.empty())
        return refuse("--size and --roads cannot be used together: the roads bring their own size");
    if (ringsGiven && !roads.empty())
        return refuse("--rings and --roads cannot be used together: the roads bring their own size");
    // With --roads already ruled out above, grid is what the command line says. "--rings 8" alone
    // is therefore refused, as the grid is square by default.
    if (ringsGiven && grid != GridKind::Circle)
        return refuse("--rings is the size of a circle grid (--grid circle); a " +
                      std::string(gridKindName(grid)) + " grid takes --size WxH");
    if (sizeGiven && grid == GridKind::Circle)
        return refuse("--size is the size of a square, hex or triangle grid; a circle grid takes --rings R");
    // Catches only a kind named with --grid; one brought by a --roads document is not known yet.
    // --answer is not refused alongside --maze because it is written as a PNG on these grids.
    if (grid != GridKind::Square) {
        if (parser.isSet("maze"))
            return refuse("--maze writes a BMP picture, which holds square grids only; --png writes any grid, not a " +
                          std::string(gridKindName(grid)) + " grid");
    }
    if (!shape.empty() && !shapeText.empty())
        return refuse("--shape and --shape-text cannot be used together: the grid has one shape");
    if (shapeInvert && shape.empty())
        return refuse("--shape-invert inverts the picture of --shape, which was not given");
    // Asks the parser rather than testing font, so that an empty --font without a text is refused
    // as well.
    if (parser.isSet("font") && shapeText.empty())
        return refuse("--font is the font of --shape-text, which was not given");
    // Compares only cells written in the same form: "4" with "4", or "2,3" with "2,3". Whether an
    // index and an X,Y pair mean one cell depends on the grid, so such a mix passes here, as does
    // a single given cell that falls on the other's default.
    if (entrance.given && exit.given && entrance.byIndex == exit.byIndex && entrance.x == exit.x &&
        entrance.y == exit.y)
        return refuse("--entrance and --exit are both the cell " + std::to_string(entrance.x) +
                      (entrance.byIndex ? std::string() : "," + std::to_string(entrance.y)) +
                      ": the exit cannot be the entrance");
    return true;
}
