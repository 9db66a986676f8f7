// SPDX-License-Identifier: MIT
#include "batchoptions.h"

#include "filename.h"
#include "mazelimits.h"

#include <QCommandLineParser>

#include <charconv>

namespace {
// A whole decimal number and nothing else.
bool wholeNumber(const std::string &text, std::int64_t &value)
{
    if (text.empty() || text.size() > 12)
        return false;
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// Every option once: the parser is built from this table and so is --help.
// A help text may run on several lines; the usage indents them under the first.
struct OptionText {
    const char *name;
    const char *valueName; // null for a switch
    const char *help;
};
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
                           "large as the grid allows; its letters are always joined\n"
                           "as --join does"},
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
    {"paper", "NAME", "paper of the pages: auto, a3, b4, a4, b5, a5 or postcard\n(default auto: the paper whose preset is the maze's size,\nelse a4)"},
    {"orientation", "NAME", "auto, portrait or landscape (default auto: landscape when\nthe maze is wider than high)"},
    {"scale", "NAME", "size of the maze on the paper: fit (default: as large as\nthe paper holds) or true (1 mm a cell, centred; refused\nwhen the maze does not fit the paper)"},
    {"pages", "NAME", "pages in the PDF: both, maze or answer (default both)"},
    {"title", "TEXT", "printed above each maze; answer pages add \"（答）\", and with\n--count each page adds its maze's number"},
    {"help", nullptr, "show this text"},
    {"version", nullptr, "show the version"},
};

// The option an argument names, dashes and any "=value" taken off; empty for
// an argument that is no option.
std::string optionName(const std::string &arg)
{
    if (arg.size() < 2 || arg[0] != '-')
        return {};
    const std::size_t start = arg[1] == '-' ? 2 : 1;
    return arg.substr(start, arg.find('=') == std::string::npos ? std::string::npos : arg.find('=') - start);
}

// How the user spelled an option the parser did not know ("-x" or "--x").
std::string spelled(const std::vector<std::string> &args, const std::string &name)
{
    for (const std::string &arg : args) {
        if (arg.rfind("--" + name, 0) == 0 && optionName(arg) == name)
            return "--" + name;
    }
    return "-" + name;
}
}

bool BatchOptions::refuse(const std::string &why)
{
    reason = why;
    return false;
}

std::string BatchOptions::usage()
{
    constexpr std::size_t column = 20;
    std::string text = "Usage: tavolix-batch [options]\n"
                       "Grows mazes without windows and writes them as BMP or PNG pictures,\n"
                       "as graphs, and as PDF and SVG pages for printing.\n"
                       "\n";
    for (const OptionText &o : optionTexts) {
        std::string left = std::string("--") + o.name;
        if (o.valueName)
            left += std::string(" ") + o.valueName;
        left.resize(std::max(column, left.size() + 1), ' ');
        text += "  " + left;
        for (const char *c = o.help; *c; ++c) {
            text += *c;
            if (*c == '\n')
                text += std::string(column + 2, ' ');
        }
        text += '\n';
    }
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
    return std::string("tavolix-batch ") + TAVOLIX_VERSION + "\n";
}

std::string BatchOptions::numberedPath(const std::string &path, int n)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    std::string tag(1, '-');
    tag += std::to_string(n);
    if (dot == std::string::npos || dot <= nameStart)
        return path + tag;
    return path.substr(0, dot) + tag + path.substr(dot);
}

bool BatchOptions::parse(const std::vector<std::string> &args)
{
    reason.clear();
    QCommandLineParser parser;
    // No option has a one-letter form: "-seed" means --seed, and "-x" is
    // reported whole rather than letter by letter.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const OptionText &o : optionTexts) {
        parser.addOption(o.valueName ? QCommandLineOption(o.name, o.help, o.valueName) : QCommandLineOption(o.name, o.help));
    }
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
        if (!parser.unknownOptionNames().isEmpty())
            return refuse("unknown option " + spelled(args, parser.unknownOptionNames().first().toStdString()) +
                          " (see --help)");
        return refuse(parser.errorText().toStdString());
    }
    // Every value belongs to an option: a word left over is most often a file
    // name whose option was forgotten.
    if (!parser.positionalArguments().isEmpty())
        return refuse("unexpected argument " + parser.positionalArguments().first().toStdString() + " (see --help)");

    help = parser.isSet("help");
    for (const QString &given : parser.values("grid")) {
        const auto kind = gridKindFromName(given.toStdString());
        if (!kind)
            return refuse("--grid accepts square, hex, triangle or circle, not \"" + given.toStdString() + "\"");
        grid = *kind;
        gridGiven = true;
    }
    version = parser.isSet("version");
    // Every value given is checked, even one a later repetition overrides;
    // the last one counts.
    bool sizeGiven = false;
    for (const QString &given : parser.values("size")) {
        const std::string value = given.toStdString();
        const std::size_t x = value.find_first_of("xX");
        std::int64_t w = 0, h = 0;
        using mazeLimits::maxSide, mazeLimits::minSide;
        if (x == std::string::npos || !wholeNumber(value.substr(0, x), w) || !wholeNumber(value.substr(x + 1), h) ||
            w < minSide || w > maxSide || h < minSide || h > maxSide)
            return refuse("--size accepts WxH with W and H from " + std::to_string(minSide) + " to " +
                          std::to_string(maxSide) + ", not \"" + value + "\"");
        width = int(w);
        height = int(h);
        sizeGiven = true;
    }
    struct Number {
        const char *name;
        std::int64_t low, high;
        std::int64_t value;
        bool given;
    };
    Number numbers[] = {{"rings", GridSpec::minRings, GridSpec::maxRings, rings, false},
                        {"straightness", mazeLimits::minStraightness, mazeLimits::maxStraightness, straightness, false},
                        {"wall-stop", mazeLimits::minWallStop, mazeLimits::maxWallStop, wallStop, false},
                        {"seed", 0, 4294967295LL, seed, false},
                        {"count", 1, 100000, count, false}};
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
    rings = int(numbers[0].value);
    const bool ringsGiven = numbers[0].given;
    straightness = int(numbers[1].value);
    wallStop = int(numbers[2].value);
    seed = std::uint32_t(numbers[3].value);
    seedGiven = numbers[3].given;
    count = int(numbers[4].value);

    struct Output {
        const char *name;
        std::string &path;
    };
    const Output outputs[] = {{"roads", roads},           {"shape", shape}, {"maze", mazePicture},
                              {"answer", answerPicture}, {"save-roads", saveRoads}, {"pdf", pdf},
                              {"svg", svg},              {"answer-svg", answerSvg},
                              {"graph", graph},          {"png", png},
                              {"answer-png", answerPng}};
    for (const Output &output : outputs) {
        for (const QString &given : parser.values(output.name)) {
            if (given.isEmpty())
                return refuse(std::string("--") + output.name + " needs a file name");
            output.path = given.toStdString();
        }
    }
    // The paper's words: every value given is checked, the last one counts.
    const auto word = [&](const char *name, const char *accepted, auto named, auto &into) {
        for (const QString &given : parser.values(name)) {
            const auto value = named(given);
            if (!value)
                return refuse(std::string("--") + name + " accepts " + accepted + ", not \"" + given.toStdString() +
                              "\"");
            into = *value;
        }
        return true;
    };
    if (!word("paper", "auto, a3, b4, a4, b5, a5 or postcard", PageRule::paperNamed, paper) ||
        !word("orientation", "auto, portrait or landscape", PageRule::orientationNamed, orientation) ||
        !word("scale", "fit or true", PaperChoice::scaleNamed, scale) ||
        !word("pages", "both, maze or answer", PaperChoice::pagesNamed, pages))
        return false;
    if (parser.isSet("title"))
        title = parser.values("title").constLast().toStdString();

    for (const QString &given : parser.values("shape-text")) {
        if (given.isEmpty())
            return refuse("--shape-text needs a text");
        shapeText = given.toStdString();
    }
    if (parser.isSet("font"))
        font = parser.values("font").constLast().toStdString();
    join = parser.isSet("join");
    shapeInvert = parser.isSet("shape-invert");
    const auto cell = [&](const char *name, Cell &into) {
        for (const QString &given : parser.values(name)) {
            const std::string value = given.toStdString();
            const std::size_t comma = value.find(',');
            // A lone number is a cell index, on the grids that number their cells for files.
            into.byIndex = comma == std::string::npos && (grid != GridKind::Square || parser.isSet("roads")) &&
                           wholeNumber(value, into.x) && into.x >= 0;
            if (into.byIndex) {
                into.given = true;
                into.y = 0;
                continue;
            }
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
    if (!cell("entrance", entrance) || !cell("exit", exit))
        return false;

    if (sizeGiven && !roads.empty())
        return refuse("--size and --roads cannot be used together: the roads bring their own size");
    if (ringsGiven && !roads.empty())
        return refuse("--rings and --roads cannot be used together: the roads bring their own size");
    if (ringsGiven && grid != GridKind::Circle)
        return refuse("--rings is the size of a circle grid (--grid circle); a " +
                      std::string(gridKindName(grid)) + " grid takes --size WxH");
    if (sizeGiven && grid == GridKind::Circle)
        return refuse("--size is the size of a square, hex or triangle grid; a circle grid takes --rings R");
    if (grid != GridKind::Square) {
        const char *squareOnly[][2] = {
            {"maze", "writes a BMP picture, which holds square grids only; --png writes any grid"},
            {"shape", "cuts square grids only, for now"},
            {"shape-text", "cuts square grids only, for now"},
            {"join", "joins the parts of a square grid's shape only, for now"}};
        for (const auto &[option, why] : squareOnly)
            if (parser.isSet(option))
                return refuse(std::string("--") + option + " " + why + ", not a " +
                              std::string(gridKindName(grid)) + " grid");
        if (scale == PaperScale::True)
            return refuse("--scale true prints square grids only, for now; a " + std::string(gridKindName(grid)) +
                          " grid is fitted to the paper");
    }
    if (!shape.empty() && !shapeText.empty())
        return refuse("--shape and --shape-text cannot be used together: the grid has one shape");
    if (shapeInvert && shape.empty())
        return refuse("--shape-invert inverts the picture of --shape, which was not given");
    if (parser.isSet("font") && shapeText.empty())
        return refuse("--font is the font of --shape-text, which was not given");
    if (entrance.given && exit.given && entrance.byIndex == exit.byIndex && entrance.x == exit.x &&
        entrance.y == exit.y)
        return refuse("--entrance and --exit are both the cell " + std::to_string(entrance.x) +
                      (entrance.byIndex ? std::string() : "," + std::to_string(entrance.y)) +
                      ": the exit cannot be the entrance");
    return true;
}
