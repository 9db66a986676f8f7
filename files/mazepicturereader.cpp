// SPDX-License-Identifier: MIT
#include "mazepicturereader.h"

#include "bmpheader.h"
#include "guardeddevice.h"
#include "mazeends.h"
#include "mazepicture.h"
#include "mazerandom.h"
#include "roadpicture.h"

#include <QImageReader>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <exception>
#include <numeric>
#include <vector>

namespace {
constexpr std::uint8_t white = MazePicture::white, black = MazePicture::black, red = MazePicture::red;
constexpr std::uint8_t otherColour = 255;
constexpr int dirs[4] = {DIR_LEFT, DIR_RIGHT, DIR_UP, DIR_DOWN};

std::uint8_t colourOf(QRgb c)
{
    switch (c & 0xFFFFFFu) {
    case 0xFFFFFFu:
        return white;
    case 0x000000u:
        return black;
    case 0xFF0000u:
        return red;
    default:
        return otherColour;
    }
}

std::string at(int x, int y)
{
    // Begun as a std::string: a literal joined to one draws a false -Wrestrict from GCC 12.
    std::string text(1, '(');
    return text.append(std::to_string(x)).append(", ").append(std::to_string(y)).append(")");
}

// The pixels of a picture of W x H cells, each as white, black or red.
struct Pixels {
    int W = 0, H = 0, w = 0;
    std::vector<std::uint8_t> px;
    std::uint8_t pixel(int x, int y) const { return px[std::size_t(y) * std::size_t(w) + std::size_t(x)]; }
    // The colour of the wall on side dir of cell (x, y), read from its first
    // pixel: the drawing is compared with the picture as a whole at the end.
    std::uint8_t side(int x, int y, int dir) const
    {
        switch (dir) {
        case DIR_LEFT:
            return pixel(5 * x, 5 * y + 1);
        case DIR_RIGHT:
            return pixel(5 * x + 5, 5 * y + 1);
        case DIR_UP:
            return pixel(5 * x + 1, 5 * y);
        default:
            return pixel(5 * x + 1, 5 * y + 5);
        }
    }
    bool inGrid(int x, int y) const { return x >= 0 && y >= 0 && x < W && y < H; }
    // The 2 x 2 mark of an end that touches no boundary.
    bool marked(int x, int y) const { return pixel(5 * x + 2, 5 * y + 2) == black; }
    bool cornersBlack(int x, int y) const
    {
        return pixel(5 * x, 5 * y) == black && pixel(5 * x + 5, 5 * y) == black && pixel(5 * x, 5 * y + 5) == black &&
               pixel(5 * x + 5, 5 * y + 5) == black;
    }
};

struct Opening {
    int x, y, side;
    bool operator==(const Opening &o) const { return x == o.x && y == o.y && side == o.side; }
};

int findRoot(std::vector<int> &parent, int i)
{
    while (parent[std::size_t(i)] != i)
        i = parent[std::size_t(i)] = parent[std::size_t(parent[std::size_t(i)])];
    return i;
}

// Sets ENTRANCE and EXIT so that the maze opens where the picture does: no
// bit where the first and last inside cells are the ends, else one or both.
bool placeEnds(Tavolix &maze, const Opening &a, const Opening &b)
{
    const auto index = [&](const Opening &o) { return std::size_t(o.y) * std::size_t(maze.width) + std::size_t(o.x); };
    struct Choice {
        const Opening *entrance, *exit;
    };
    const Choice choices[] = {{nullptr, nullptr}, {&a, nullptr}, {&b, nullptr}, {nullptr, &a},
                              {nullptr, &b},      {&a, &b},      {&b, &a}};
    for (const Choice &c : choices) {
        if (c.entrance)
            maze.cells[index(*c.entrance)] |= ENTRANCE;
        if (c.exit)
            maze.cells[index(*c.exit)] |= EXIT;
        const MazeEnd in = MazeEnds::entrance(maze), out = MazeEnds::exit(maze);
        const Opening shownIn{in.x, in.y, in.side}, shownOut{out.x, out.y, out.side};
        if ((in.x != out.x || in.y != out.y) &&
            ((shownIn == a && shownOut == b) || (shownIn == b && shownOut == a)))
            return true;
        if (c.entrance)
            maze.cells[index(*c.entrance)] &= CellWord(~ENTRANCE);
        if (c.exit)
            maze.cells[index(*c.exit)] &= CellWord(~EXIT);
    }
    return false;
}

// Empty when the passages make a perfect maze, the answer is the one way from
// the entrance to the exit (taken as it is shown, or laid when not), and the
// maze's own picture is the one read; else what is wrong.
std::string wrongMaze(Tavolix &maze, const Pixels &p, bool answerShown, std::int64_t insideCells,
                      std::int64_t passages)
{
    const int W = maze.width;
    int ex, ey, gx, gy;
    maze.entranceCell(ex, ey);
    maze.exitCell(gx, gy);
    const std::size_t count = std::size_t(W) * std::size_t(maze.height);
    std::vector<std::int32_t> from(count, -1);
    const std::size_t start = std::size_t(ey) * std::size_t(W) + std::size_t(ex);
    from[start] = std::int32_t(start);
    std::deque<std::size_t> queue{start};
    std::int64_t reached = 0;
    while (!queue.empty()) {
        const std::size_t i = queue.front();
        queue.pop_front();
        ++reached;
        for (int dir : dirs) {
            if (!(maze.cells[i] & CellWord(dir << 4)))
                continue;
            const std::size_t next = std::size_t(std::int64_t(i) + dirDx(dir) + std::int64_t(dirDy(dir)) * W);
            if (from[next] < 0) {
                from[next] = std::int32_t(i);
                queue.push_back(next);
            }
        }
    }
    if (reached < insideCells)
        return std::to_string(insideCells - reached) + " inside cells cannot be reached from the entrance";
    if (passages != insideCells - 1)
        return "the passages go round in a loop";

    // The way back from the exit, as answer bits.
    std::vector<CellWord> way(count, 0);
    for (std::size_t i = std::size_t(gy) * std::size_t(W) + std::size_t(gx); i != start;) {
        const std::size_t back = std::size_t(from[i]);
        const int dir = back + 1 == i ? DIR_RIGHT : i + 1 == back ? DIR_LEFT : back < i ? DIR_DOWN : DIR_UP;
        way[back] |= CellWord(dir << 8);
        way[i] |= CellWord(oppositeDir(dir) << 8);
        i = back;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (answerShown && (maze.cells[i] & ANS_MASK) != way[i])
            return "the red is not the way from the entrance to the exit";
        maze.cells[i] |= way[i];
    }

    const QImage drawn = MazePicture::draw(maze, answerShown);
    for (int y = 0; y < drawn.height(); ++y) {
        const uchar *row = drawn.constScanLine(y);
        for (int x = 0; x < drawn.width(); ++x)
            if (row[x] != p.pixel(x, y))
                return "pixel " + at(x, y) + " is not as the maze's own picture draws it";
    }
    return std::string();
}
}

MazePictureReader::MazePictureReader() = default;
MazePictureReader::~MazePictureReader() = default;

MazePictureReader::Kind MazePictureReader::bad(const std::string &why)
{
    reason = why;
    built.reset();
    return Kind::badMaze;
}

MazePictureReader::Kind MazePictureReader::read(const std::string &path)
{
    QByteArray bytes;
    std::string why;
    if (!RoadPicture::readFile(path, bytes, why)) {
        reason = why;
        built.reset();
        return Kind::notMazePicture;
    }
    return readBytes(bytes);
}

MazePictureReader::Kind MazePictureReader::readBytes(const QByteArray &bytes)
{
    reason.clear();
    built.reset();
    BmpHeader header;
    // Only a picture of the right size is decoded at all; our pictures are
    // never run-length coded, and skipped pixels would tell nothing.
    if (!header.parse(reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size()) ||
        header.runLength() || header.width % 5 != 1 || header.height % 5 != 1)
        return Kind::notMazePicture;
    GuardedDevice device(bytes);
    QImageReader reader(&device, "bmp");
    reader.setDecideFormatFromContent(false);
    QImage picture;
    if (!reader.read(&picture) || device.overran())
        return Kind::notMazePicture;
    return readImage(picture);
}

MazePictureReader::Kind MazePictureReader::readImage(const QImage &picture)
{
    reason.clear();
    built.reset();
    answerShown = false;
    const int w = picture.width(), h = picture.height();
    if (w % 5 != 1 || h % 5 != 1 || w / 5 < 6 || h / 5 < 6)
        return Kind::notMazePicture;
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull())
        return Kind::notMazePicture;
    Pixels p;
    p.W = w / 5;
    p.H = h / 5;
    p.w = w;
    p.px.resize(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        std::uint8_t *out = p.px.data() + std::size_t(y) * std::size_t(w);
        for (int x = 0; x < w; ++x) {
            out[x] = colourOf(row[x]);
            if (out[x] == otherColour)
                return Kind::notMazePicture;
            answerShown = answerShown || out[x] == red;
        }
    }
    bool oddCorner = false;
    for (int j = 1; j <= p.H && !oddCorner; j += 2)
        for (int i = 1; i <= p.W && !oddCorner; i += 2)
            oddCorner = p.pixel(5 * i, 5 * j) == black;
    if (!oddCorner)
        return Kind::notMazePicture;

    try {
        // Made aside: a model seeds the generator when it is made, and the
        // draws to come stay those of the program's own.
        const std::uint64_t draws = mazeRandom::state;
        built = std::make_unique<Tavolix>();
        mazeRandom::state = draws;
        built->setSize(p.W, p.H, true);
        if (built->width != p.W || built->height != p.H)
            return bad("the grid could not take the size " + std::to_string(p.W) + " x " + std::to_string(p.H));

        // The cells joined by sides with no wall fall into parts that are
        // wholly inside or wholly outside. A part is outside when a corner of
        // one of its cells is white (no inside cell touches it), or when it
        // is drawn as outside cells are: nothing between its cells, nothing
        // along the grid's edge, no red and no mark.
        const int W = p.W, H = p.H;
        const std::size_t count = std::size_t(W) * std::size_t(H);
        std::vector<int> parent(count);
        std::iota(parent.begin(), parent.end(), 0);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const int i = y * W + x;
                if (x + 1 < W && p.side(x, y, DIR_RIGHT) != black)
                    parent[std::size_t(findRoot(parent, i))] = findRoot(parent, i + 1);
                if (y + 1 < H && p.side(x, y, DIR_DOWN) != black)
                    parent[std::size_t(findRoot(parent, i))] = findRoot(parent, i + W);
            }
        std::vector<std::uint8_t> maybeInside(count, 1), drawnOutside(count, 1);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const std::size_t root = std::size_t(findRoot(parent, y * W + x));
                if (!p.cornersBlack(x, y))
                    maybeInside[root] = 0;
                // Drawn as an outside cell: a white interior, a wall only
                // towards a cell of another part, none along the grid's edge.
                bool blank = p.pixel(5 * x + 1, 5 * y + 1) == white && !p.marked(x, y);
                for (int dir : dirs) {
                    const int nx = x + dirDx(dir), ny = y + dirDy(dir);
                    const bool otherPart = p.inGrid(nx, ny) && std::size_t(findRoot(parent, ny * W + nx)) != root;
                    blank = blank && p.side(x, y, dir) == (otherPart ? black : white);
                }
                if (!blank)
                    drawnOutside[root] = 0;
            }
        CellWord *cells = built->cells;
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t root = std::size_t(findRoot(parent, int(i)));
            if (!maybeInside[root] || drawnOutside[root])
                cells[i] = OUTSIDE;
        }
        const auto inside = [&](int x, int y) { return MazeEnds::isInside(*built, x, y); };

        std::vector<Opening> ends;
        std::int64_t insideCells = 0, passages = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                if (!inside(x, y))
                    continue;
                ++insideCells;
                CellWord &word = cells[std::size_t(y) * std::size_t(W) + std::size_t(x)];
                if (p.marked(x, y))
                    ends.push_back({x, y, 0});
                for (int dir : dirs) {
                    const std::uint8_t wall = p.side(x, y, dir);
                    if (wall == black)
                        continue;
                    if (!inside(x + dirDx(dir), y + dirDy(dir))) {
                        ends.push_back({x, y, dir});
                        continue;
                    }
                    word |= CellWord(dir << 4);
                    if (wall == red)
                        word |= CellWord(dir << 8);
                    passages += (dir == DIR_RIGHT || dir == DIR_DOWN) ? 1 : 0;
                }
            }
        if (insideCells == 0)
            return bad("no cell of the picture is inside the maze");
        if (ends.size() != 2)
            return bad("the picture shows " + std::to_string(ends.size()) +
                       " openings, not one entrance and one exit");
        if (!placeEnds(*built, ends[0], ends[1]))
            return bad("the openings at " + at(ends[0].x, ends[0].y) + " and " + at(ends[1].x, ends[1].y) +
                       " are not where a maze opens");
        const std::string wrong = wrongMaze(*built, p, answerShown, insideCells, passages);
        if (!wrong.empty())
            return bad(wrong);
        return Kind::maze;
    } catch (const std::exception &e) {
        return bad(std::string("not enough memory: ") + e.what());
    }
}

bool MazePictureReader::moveInto(Tavolix &maze) const
{
    if (!built || (maze.state != msEdit && maze.state != msDone))
        return false;
    maze.dropMaze();
    maze.setSize(built->width, built->height, true);
    if (maze.width != built->width || maze.height != built->height)
        return false;
    const std::size_t count = std::size_t(maze.width) * std::size_t(maze.height);
    std::copy(built->cells, built->cells + count, maze.cells);
    maze.state = msDone;
    maze.saved = true;
    maze.grownCount = std::int32_t(maze.insideCount());
    maze.viewsSyncState();
    maze.viewsDrawBoard();
    return true;
}
