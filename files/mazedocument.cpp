// SPDX-License-Identifier: MIT
#include "mazedocument.h"

#include "modelgrid.h"
#include "mazelimits.h"
#include "mazerandom.h"
#include "wholefile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>

namespace {
const char *const formatName = "tavolix-maze";

QJsonArray pairsOf(const GridTopology &topo, const std::vector<std::uint8_t> &bits)
{
    QJsonArray out;
    for (const auto &[i, j] : GridRecord::pairs(topo, bits))
        out.append(QJsonArray{qint64(i), qint64(j)});
    return out;
}

// The reader: each check names what is wrong, where a person can find it.
class Reader {
public:
    explicit Reader(std::string &error) : error(error) {}

    bool fail(const std::string &why)
    {
        error = why;
        return false;
    }
    // A whole number from low to high, and nothing else.
    bool number(const QJsonValue &v, std::int64_t low, std::int64_t high, const std::string &what, std::int64_t &out)
    {
        const double d = v.toDouble(std::nan(""));
        if (!v.isDouble() || std::floor(d) != d || d < double(low) || d > double(high))
            return fail(what + " must be a whole number from " + std::to_string(low) + " to " +
                        std::to_string(high));
        out = std::int64_t(d);
        return true;
    }
    bool cell(const QJsonValue &v, std::uint32_t cells, const std::string &what, std::uint32_t &out)
    {
        std::int64_t n = 0;
        if (!number(v, 0, std::int64_t(cells) - 1, what + " (a cell)", n))
            return false;
        out = std::uint32_t(n);
        return true;
    }
    bool array(const QJsonObject &o, const char *key, const std::string &where, QJsonArray &out)
    {
        if (!o.value(key).isArray())
            return fail(where + "\"" + key + "\" is missing or not a list");
        out = o.value(key).toArray();
        return true;
    }
    // Pairs of neighbouring cells into slot bits on both cells.
    bool pairs(const QJsonArray &list, const GridTopology &topo, const std::string &what,
               std::vector<std::uint8_t> &bits)
    {
        for (qsizetype k = 0; k < list.size(); ++k) {
            const std::string at = what + " " + std::to_string(k + 1);
            const QJsonArray pair = list[k].toArray();
            std::uint32_t a = 0, b = 0;
            if (!list[k].isArray() || pair.size() != 2)
                return fail(at + " must be a pair of cells");
            if (!cell(pair[0], topo.cellCount(), at, a) || !cell(pair[1], topo.cellCount(), at, b))
                return false;
            const int slot = topo.slotTowards(a, b);
            if (slot < 0)
                return fail(at + " joins cells " + std::to_string(a) + " and " + std::to_string(b) +
                            ", which are no neighbours");
            bits[a] |= std::uint8_t(1u << slot);
            bits[b] |= std::uint8_t(1u << topo.backSlot(a, slot));
        }
        return true;
    }

private:
    std::string &error;
};
}

QJsonObject MazeDocument::toJson(const GridRecord &record)
{
    const GridTopology topo(record.spec);
    const std::string_view kind = gridKindName(record.spec.kind);
    QJsonObject grid{{"kind", QString::fromLatin1(kind.data(), qsizetype(kind.size()))}};
    if (record.spec.kind == GridKind::Circle) {
        grid["rings"] = record.spec.rings;
    } else {
        grid["width"] = record.spec.width;
        grid["height"] = record.spec.height;
    }
    QJsonArray outside;
    for (std::uint32_t i = 0; i < record.cellCount(); ++i)
        if (record.outside[i])
            outside.append(qint64(i));
    QJsonObject doc{{"format", formatName},
                    {"version", version},
                    {"grid", grid},
                    {"outside", outside},
                    {"roads", pairsOf(topo, record.roads)},
                    {"options", QJsonObject{{"straightness", record.straightness}, {"wallStop", record.wallStop}}}};
    if (record.entrance != GridTopology::none)
        doc["entrance"] = qint64(record.entrance);
    if (record.exit != GridTopology::none)
        doc["exit"] = qint64(record.exit);
    if (record.grown()) {
        QJsonArray answer;
        for (std::uint32_t cell : record.answer)
            answer.append(qint64(cell));
        QJsonObject maze{{"passages", pairsOf(topo, record.passages)}, {"answer", answer}};
        if (record.seed)
            maze["seed"] = qint64(*record.seed);
        doc["maze"] = maze;
    }
    return doc;
}

QByteArray MazeDocument::toBytes(const GridRecord &record)
{
    return QJsonDocument(toJson(record)).toJson(QJsonDocument::Compact);
}

bool MazeDocument::write(const std::string &path, const GridRecord &record, std::string &error)
{
    return WholeFile::write(path, toBytes(record), error);
}

bool MazeDocument::read(const std::string &path, GridRecord &record, std::string &error)
{
    QByteArray bytes;
    return WholeFile::read(path, maxBytes, bytes, error) && fromBytes(bytes, record, error);
}

bool MazeDocument::fromBytes(const QByteArray &bytes, GridRecord &record, std::string &error)
{
    Reader r(error);
    if (bytes.size() > maxBytes)
        return r.fail("is larger than " + std::to_string(maxBytes) + " bytes, more than any maze needs");
    QJsonParseError parsed{};
    const QJsonDocument json = QJsonDocument::fromJson(bytes, &parsed);
    if (parsed.error != QJsonParseError::NoError)
        return r.fail("is not a maze document: " + parsed.errorString().toStdString() + " at byte " +
                      std::to_string(parsed.offset));
    const QJsonObject doc = json.object();
    if (!json.isObject() || doc.value("format").toString() != QLatin1String(formatName))
        return r.fail("is not a maze document (no \"format\": \"tavolix-maze\")");
    std::int64_t v = 0;
    if (!r.number(doc.value("version"), 1, std::numeric_limits<std::int32_t>::max(), "\"version\"", v))
        return false;
    if (v > version)
        return r.fail("is a maze document of version " + std::to_string(v) + ", made by a later Tavolix; this one reads version " +
                      std::to_string(version));

    GridRecord got;
    const QJsonObject grid = doc.value("grid").toObject();
    const std::optional<GridKind> kind = gridKindFromName(grid.value("kind").toString().toStdString());
    if (!kind)
        return r.fail("\"grid\" must name its \"kind\": square, hex, triangle or circle");
    std::int64_t a = 0, b = 0;
    if (*kind == GridKind::Circle) {
        if (!r.number(grid.value("rings"), GridSpec::minRings, GridSpec::maxRings, "the grid's \"rings\"", a))
            return false;
        got.spec = GridSpec::circle(int(a));
    } else {
        if (!r.number(grid.value("width"), GridSpec::minSide, GridSpec::maxSide, "the grid's \"width\"", a) ||
            !r.number(grid.value("height"), GridSpec::minSide, GridSpec::maxSide, "the grid's \"height\"", b))
            return false;
        got.spec = GridSpec::planar(*kind, int(a), int(b));
    }
    const GridTopology topo(got.spec);
    const std::uint32_t n = topo.cellCount();
    got.outside.assign(n, 0);
    got.roads.assign(n, 0);
    got.passages.assign(n, 0);

    QJsonArray list;
    if (!r.array(doc, "outside", "", list))
        return false;
    for (qsizetype k = 0; k < list.size(); ++k) {
        std::uint32_t c = 0;
        if (!r.cell(list[k], n, "outside entry " + std::to_string(k + 1), c))
            return false;
        got.outside[c] = 1;
    }
    if (!r.array(doc, "roads", "", list) || !r.pairs(list, topo, "road", got.roads))
        return false;
    for (std::uint32_t c = 0; c < n; ++c)
        if (got.outside[c] && got.roads[c])
            return r.fail("cell " + std::to_string(c) + " is outside the shape and has a road");
    for (const auto &[key, into] : {std::pair{"entrance", &got.entrance}, std::pair{"exit", &got.exit}}) {
        if (!doc.contains(key))
            continue;
        if (!r.cell(doc.value(key), n, std::string("\"") + key + "\"", *into))
            return false;
        if (got.outside[*into])
            return r.fail(std::string("the ") + key + " is outside the shape");
    }
    if (got.entrance != GridTopology::none && got.entrance == got.exit)
        return r.fail("the exit is the entrance");
    const QJsonObject options = doc.value("options").toObject();
    if (!r.number(options.value("straightness"), mazeLimits::minStraightness, mazeLimits::maxStraightness,
                  "the option \"straightness\"", a) ||
        !r.number(options.value("wallStop"), mazeLimits::minWallStop, mazeLimits::maxWallStop,
                  "the option \"wallStop\"", b))
        return false;
    got.straightness = int(a);
    got.wallStop = int(b);

    if (doc.contains("maze")) {
        const QJsonObject maze = doc.value("maze").toObject();
        if (!r.array(maze, "passages", "the maze's ", list) || !r.pairs(list, topo, "passage", got.passages) ||
            !r.array(maze, "answer", "the maze's ", list))
            return false;
        if (list.size() < 2 || std::uint64_t(list.size()) > n)
            return r.fail("the maze's answer must run through 2 to " + std::to_string(n) + " cells");
        for (qsizetype k = 0; k < list.size(); ++k) {
            std::uint32_t c = 0;
            if (!r.cell(list[k], n, "answer entry " + std::to_string(k + 1), c))
                return false;
            const int slot = k > 0 ? topo.slotTowards(got.answer.back(), c) : 0;
            if (slot < 0 || (k > 0 && !(got.passages[got.answer.back()] >> slot & 1)))
                return r.fail("the answer steps from cell " + std::to_string(got.answer.back()) + " to cell " +
                              std::to_string(c) + " where there is no passage");
            got.answer.push_back(c);
        }
        if (got.answer.front() != got.entrance || got.answer.back() != got.exit)
            return r.fail("the answer does not run from the entrance to the exit");
        if (maze.contains("seed")) {
            if (!r.number(maze.value("seed"), 0, 4294967295LL, "the maze's \"seed\"", a))
                return false;
            got.seed = std::uint32_t(a);
        }
    }
    record = std::move(got);
    return true;
}

bool MazeDocument::apply(const GridRecord &record, GridMaze &maze, std::string &error)
{
    const GridTopology &topo = maze.topology();
    std::vector<std::uint8_t> inside(record.cellCount());
    for (std::uint32_t i = 0; i < record.cellCount(); ++i)
        inside[i] = record.outside[i] ? 0 : 1;
    maze.dropMaze();
    maze.applyShape(inside);
    for (std::uint32_t i = 0; i < record.cellCount(); ++i)
        for (int s = 0; s < topo.slotCount(); ++s)
            if ((record.roads[i] >> s & 1) && topo.neighbour(i, s) > i)
                maze.setRoad(i, s, true);
    if (record.entrance != GridTopology::none)
        maze.setEntrance(record.entrance);
    if (record.exit != GridTopology::none)
        maze.setExit(record.exit);
    maze.setOptions(record.straightness, record.wallStop);
    if (!record.grown())
        return true;
    if (!record.seed) {
        error = "the maze has no seed to grow it again from";
        return false;
    }
    maze.startGeneration();
    mazeRandom::seed(*record.seed);
    while (maze.step()) {
    }
    for (std::uint32_t i = 0; i < record.cellCount(); ++i)
        if (maze.passages(i) != record.passages[i]) {
            maze.dropMaze();
            error = "the maze's passages are not the ones its seed grows";
            return false;
        }
    return true;
}
