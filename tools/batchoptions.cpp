#include "batchoptions.h"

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
}

bool BatchOptions::refuse(const std::string &why)
{
    reason = why;
    return false;
}

std::string BatchOptions::usage()
{
    return "Usage: tavolix-batch [options]\n"
           "Grows mazes without windows and writes them as BMP pictures.\n"
           "\n"
           "  --roads FILE        start from the roads of a maze file\n"
           "  --size WxH          grid size without --roads, 10 to 1000 each (default 100x100)\n"
           "  --straightness N    how long corridors run straight, 1 to 21 (default 10)\n"
           "  --wall-stop N       chance in tenths that a straight run ends at an obstacle,\n"
           "                      0 to 10 (default 1)\n"
           "  --seed N            seed of the random generator, 0 to 4294967295\n"
           "                      (default: the time); maze i of --count uses N + i - 1\n"
           "  --maze FILE         write the maze picture without the answer\n"
           "  --answer FILE       write the maze picture with the answer in red\n"
           "  --save-roads FILE   write the roads as a maze file\n"
           "  --count N           make N mazes from the same roads, 1 to 100000 (default 1);\n"
           "                      output names get -1, -2, ... before their extension\n"
           "  --help              show this text\n"
           "\n"
           "Prints one line per maze. Exit status: 0 done, 1 a file could not be read\n"
           "or written, 2 wrong usage.\n";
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
    bool sizeGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool hasValue = false;
        const std::size_t eq = name.find('=');
        if (name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            hasValue = true;
        }
        if (name == "--help") {
            if (hasValue)
                return refuse("--help takes no value");
            help = true;
            continue;
        }
        const bool known = name == "--roads" || name == "--size" || name == "--straightness" ||
                           name == "--wall-stop" || name == "--seed" || name == "--maze" || name == "--answer" ||
                           name == "--save-roads" || name == "--count";
        if (!known)
            return refuse("unknown option " + name + " (see --help)");
        if (!hasValue) {
            if (i + 1 >= args.size())
                return refuse(name + " needs a value");
            value = args[++i];
        }

        std::int64_t n = 0;
        const auto number = [&](std::int64_t low, std::int64_t high, const char *what) {
            if (wholeNumber(value, n) && n >= low && n <= high)
                return true;
            return refuse(name + " accepts " + what + ", not \"" + value + "\"");
        };
        if (name == "--roads" || name == "--maze" || name == "--answer" || name == "--save-roads") {
            if (value.empty())
                return refuse(name + " needs a file name");
            (name == "--roads" ? roads : name == "--maze" ? mazePicture : name == "--answer" ? answerPicture
                                                                                              : saveRoads) = value;
        } else if (name == "--size") {
            const std::size_t x = value.find_first_of("xX");
            std::int64_t w = 0, h = 0;
            if (x == std::string::npos || !wholeNumber(value.substr(0, x), w) ||
                !wholeNumber(value.substr(x + 1), h) || w < 10 || w > 1000 || h < 10 || h > 1000)
                return refuse("--size accepts WxH with W and H from 10 to 1000, not \"" + value + "\"");
            width = int(w);
            height = int(h);
            sizeGiven = true;
        } else if (name == "--straightness") {
            if (!number(1, 21, "a whole number from 1 to 21"))
                return false;
            straightness = int(n);
        } else if (name == "--wall-stop") {
            if (!number(0, 10, "a whole number from 0 to 10"))
                return false;
            wallStop = int(n);
        } else if (name == "--seed") {
            if (!number(0, 4294967295LL, "a whole number from 0 to 4294967295"))
                return false;
            seed = std::uint32_t(n);
            seedGiven = true;
        } else if (name == "--count") {
            if (!number(1, 100000, "a whole number from 1 to 100000"))
                return false;
            count = int(n);
        }
    }
    if (sizeGiven && !roads.empty())
        return refuse("--size and --roads cannot be used together: the roads bring their own size");
    return true;
}
