// SPDX-License-Identifier: MIT
#include "mazedocument.h"

#include "gridspecjson.h"
#include "jsontext.h"
#include "modelgrid.h"
#include "mazelimits.h"
#include "wholefile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>

namespace {
// Put into the document by both writers and demanded by fromBytes(); with another name, documents
// already saved would be refused.
const char *const formatName = "tavolix-maze";

// Each road or passage is listed once, from its lower-numbered cell; Reader::pairs() sets the bits
// on both cells again when the document is read.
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

    // Returns false so that a check can set the message and leave in one statement.
    bool fail(const std::string &why)
    {
        error = why;
        return false;
    }
    // A whole number from low to high, and nothing else.
    bool number(const QJsonValue &v, std::int64_t low, std::int64_t high, const std::string &what, std::int64_t &out)
    {
        // A missing key or a value of another type is no double and gets the same message as a
        // number out of range. The floor test turns away fractions such as 2.5. The comparison is
        // made in doubles, which hold whole bounds up to 2^53 exactly, and out is written only
        // after it has passed.
        const double d = v.toDouble(std::nan(""));
        if (!v.isDouble() || std::floor(d) != d || d < double(low) || d > double(high))
            return fail(what + " must be a whole number from " + std::to_string(low) + " to " +
                        std::to_string(high));
        out = std::int64_t(d);
        return true;
    }
    // Cells count from 0, so on a grid of 12 cells the last one accepted is 11. After this check
    // the index can be used on the cell vectors directly.
    bool cell(const QJsonValue &v, std::uint32_t cells, const std::string &what, std::uint32_t &out)
    {
        std::int64_t n = 0;
        if (!number(v, 0, std::int64_t(cells) - 1, what + " (a cell)", n))
            return false;
        out = std::uint32_t(n);
        return true;
    }
    // The text in where goes before the key in the message, as in: the maze's "passages" is
    // missing or not a list.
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
            // Messages count entries from 1, while the list counts from 0.
            const std::string at = what + " " + std::to_string(k + 1);
            // toArray() gives an empty array for anything else, so taking it before the test below
            // does no harm.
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
            // The two cells know their shared side by different slots, so the second bit is found
            // through backSlot(). GridRecord::pairs() and the test for roads on outside cells both
            // rely on finding the bit on either cell. A pair given twice sets the same bits again.
            bits[a] |= std::uint8_t(1u << slot);
            bits[b] |= std::uint8_t(1u << topo.backSlot(a, slot));
        }
        return true;
    }

private:
    // Belongs to the caller of fromBytes(), which finds the message of the failed check there.
    std::string &error;
};
}

// Ends that are not set leave their keys out, and passages, answer and seed go into a "maze"
// object that exists only for a grown record. fromBytes() takes the absence of these keys as the
// same state.
QJsonObject MazeDocument::toJson(const GridRecord &record)
{
    const GridTopology topo(record.spec);
    const QJsonObject grid = GridSpecJson::object(record.spec);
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

// The optional keys must be left out under the same conditions as in toJson(), and each key must
// stand in its sorted place, both in the document and in the objects within it.
QByteArray MazeDocument::toBytes(const GridRecord &record)
{
    // Written straight, the keys in QJsonObject's (sorted) order: the text
    // toJson() gives, without its tree of ten times the text's size.
    const GridTopology topo(record.spec);
    // A guess at the length to save regrowing the buffer: a grown record of 1000 cells reserves
    // 20000 bytes, one without passages and answer 4000. A wrong guess costs only time or memory.
    JsonText json(qsizetype(record.cellCount()) * (record.grown() ? 20 : 4));
    const auto pairs = [&](const std::vector<std::uint8_t> &bits) {
        json.beginArray();
        for (const auto &[i, j] : GridRecord::pairs(topo, bits))
            json.pair(i, j);
        json.endArray();
    };
    json.beginObject();
    if (record.entrance != GridTopology::none)
        json.key("entrance").value(std::int64_t(record.entrance));
    if (record.exit != GridTopology::none)
        json.key("exit").value(std::int64_t(record.exit));
    json.key("format").value(formatName).key("grid");
    GridSpecJson::write(json, record.spec);
    // "maze" sorts between "grid" and "options", and within it come answer, passages and seed.
    if (record.grown()) {
        json.key("maze").beginObject().key("answer").beginArray();
        for (const std::uint32_t cell : record.answer)
            json.value(std::int64_t(cell));
        json.endArray().key("passages");
        pairs(record.passages);
        if (record.seed)
            json.key("seed").value(std::int64_t(*record.seed));
        json.endObject();
    }
    json.key("options")
        .beginObject()
        .key("straightness")
        .value(std::int64_t(record.straightness))
        .key("wallStop")
        .value(std::int64_t(record.wallStop))
        .endObject()
        .key("outside")
        .beginArray();
    for (std::uint32_t i = 0; i < record.cellCount(); ++i)
        if (record.outside[i])
            json.value(std::int64_t(i));
    json.endArray().key("roads");
    pairs(record.roads);
    json.key("version").value(std::int64_t(version)).endObject();
    return json.take();
}

bool MazeDocument::write(const std::string &path, const GridRecord &record, std::string &error)
{
    return WholeFile::write(path, toBytes(record), error);
}

bool MazeDocument::read(const std::string &path, GridRecord &record, std::string &error)
{
    QByteArray bytes;
    // When the file cannot be read, fromBytes() is not called, so the error keeps the reason from
    // the reading.
    return WholeFile::read(path, maxBytes, bytes, error) && fromBytes(bytes, record, error);
}

// Everything is read into a local record that replaces the caller's only after the last check, so
// a refused document leaves the caller's record as it was. The order of the checks matters: the
// grid gives the cell count that bounds each index, the outside cells are needed to judge roads
// and ends, and the ends and passages to judge the answer.
bool MazeDocument::fromBytes(const QByteArray &bytes, GridRecord &record, std::string &error)
{
    Reader r(error);
    // Tested before the parser runs, and here as well as in read(), since the bytes can also come
    // from elsewhere than a file.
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
    // Version numbers from 1 up to the current one all go on through the same checks below; only a
    // higher one is refused here.
    if (v > version)
        return r.fail("is a maze document of version " + std::to_string(v) + ", made by a later Tavolix; this one reads version " +
                      std::to_string(version));

    GridRecord got;
    const QJsonObject grid = doc.value("grid").toObject();
    const std::optional<GridKind> kind = gridKindFromName(grid.value("kind").toString().toStdString());
    if (!kind)
        return r.fail("\"grid\" must name its \"kind\": square, hex, triangle or circle");
    std::int64_t a = 0, b = 0;
    // The size is checked against the limits before the topology is built, which also bounds the
    // vectors allocated from its cell count.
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
    // A cell listed twice is simply marked twice; the order of the list does not matter.
    for (qsizetype k = 0; k < list.size(); ++k) {
        std::uint32_t c = 0;
        if (!r.cell(list[k], n, "outside entry " + std::to_string(k + 1), c))
            return false;
        got.outside[c] = 1;
    }
    if (!r.array(doc, "roads", "", list) || !r.pairs(list, topo, "road", got.roads))
        return false;
    // Roads have their bits on both cells, so one that leads from an inside cell to an outside one
    // is caught at the outside cell.
    for (std::uint32_t c = 0; c < n; ++c)
        if (got.outside[c] && got.roads[c])
            return r.fail("cell " + std::to_string(c) + " is outside the shape and has a road");
    // Each key is paired with the field it fills. An end that is absent is skipped and its field
    // stays none, since a maze may be saved before its ends are set.
    for (const auto &[key, into] : {std::pair{"entrance", &got.entrance}, std::pair{"exit", &got.exit}}) {
        if (!doc.contains(key))
            continue;
        if (!r.cell(doc.value(key), n, std::string("\"") + key + "\"", *into))
            return false;
        if (got.outside[*into])
            return r.fail(std::string("the ") + key + " is outside the shape");
    }
    // Two missing ends are both none and would compare equal, so the entrance must be set before
    // the comparison counts.
    if (got.entrance != GridTopology::none && got.entrance == got.exit)
        return r.fail("the exit is the entrance");
    // The options are required: without the object both values are missing, and number() refuses
    // the first of them.
    const QJsonObject options = doc.value("options").toObject();
    if (!r.number(options.value("straightness"), mazeLimits::minStraightness, mazeLimits::maxStraightness,
                  "the option \"straightness\"", a) ||
        !r.number(options.value("wallStop"), mazeLimits::minWallStop, mazeLimits::maxWallStop,
                  "the option \"wallStop\"", b))
        return false;
    got.straightness = int(a);
    got.wallStop = int(b);

    // The passages are read first because each step of the answer is checked against their bits.
    if (doc.contains("maze")) {
        const QJsonObject maze = doc.value("maze").toObject();
        if (!r.array(maze, "passages", "the maze's ", list) || !r.pairs(list, topo, "passage", got.passages) ||
            !r.array(maze, "answer", "the maze's ", list))
            return false;
        // The entrance and the exit are different cells, so an answer has at least two, and a path
        // that visits no cell twice has at most n.
        if (list.size() < 2 || std::uint64_t(list.size()) > n)
            return r.fail("the maze's answer must run through 2 to " + std::to_string(n) + " cells");
        for (qsizetype k = 0; k < list.size(); ++k) {
            std::uint32_t c = 0;
            if (!r.cell(list[k], n, "answer entry " + std::to_string(k + 1), c))
                return false;
            // The first entry has no cell before it, so it gets slot 0 just to pass, and the
            // passage test is left out for it. For an answer 4, 5, 9 the steps checked are 4 to 5
            // and 5 to 9, each needing neighbours with the passage bit set on the cell it leaves.
            const int slot = k > 0 ? topo.slotTowards(got.answer.back(), c) : 0;
            if (slot < 0 || (k > 0 && !(got.passages[got.answer.back()] >> slot & 1)))
                return r.fail("the answer steps from cell " + std::to_string(got.answer.back()) + " to cell " +
                              std::to_string(c) + " where there is no passage");
            got.answer.push_back(c);
        }
        // A missing end is still none and equals no cell of the answer, so a grown maze needs both
        // ends in the document.
        if (got.answer.front() != got.entrance || got.answer.back() != got.exit)
            return r.fail("the answer does not run from the entrance to the exit");
        // A maze without a seed can be read and drawn from the record, but apply() refuses it.
        if (maze.contains("seed")) {
            // The upper bound is the largest unsigned 32-bit number, so the cast below loses
            // nothing.
            if (!r.number(maze.value("seed"), 0, 4294967295LL, "the maze's \"seed\"", a))
                return false;
            got.seed = std::uint32_t(a);
        }
    }
    record = std::move(got);
    return true;
}

// The maze must have the grid of the record, as the record's cell and slot numbers are used on it
// directly. Shape, roads, ends and options are set before the passages are restored, so when this
// returns false the maze has already taken them on and has lost the one it had.
bool MazeDocument::apply(const GridRecord &record, GridMaze &maze, std::string &error)
{
    const GridTopology &topo = maze.topology();
    std::vector<std::uint8_t> inside(record.cellCount());
    // The record marks the cells outside, applyShape() takes the cells inside, so the flags are
    // turned round.
    for (std::uint32_t i = 0; i < record.cellCount(); ++i)
        inside[i] = record.outside[i] ? 0 : 1;
    // Comes first because restoreMaze() refuses to work on a maze that is already grown.
    maze.dropMaze();
    maze.applyShape(inside);
    // A road has its bit on both cells; taking it only where the neighbour has the higher number
    // sets it once. The road between 3 and 4 is set at cell 3 and passed over at cell 4.
    for (std::uint32_t i = 0; i < record.cellCount(); ++i)
        for (int s = 0; s < topo.slotCount(); ++s)
            if ((record.roads[i] >> s & 1) && topo.neighbour(i, s) > i)
                maze.setRoad(i, s, true);
    if (record.entrance != GridTopology::none)
        maze.setEntrance(record.entrance);
    if (record.exit != GridTopology::none)
        maze.setExit(record.exit);
    maze.setOptions(record.straightness, record.wallStop);
    // A record that was never grown is complete at this point, with nothing to restore.
    if (!record.grown())
        return true;
    // restoreMaze() takes the seed along with the passages and the answer, so a grown record
    // without one cannot be handed over.
    if (!record.seed) {
        error = "the grown maze has no seed";
        return false;
    }
    using Problem = GridMaze::RestoreProblem;
    // The slot bits are turned back into pairs with i < j, each passage once, since a repeated one
    // would be refused.
    const Problem problem = maze.restoreMaze(GridRecord::pairs(topo, record.passages), record.answer, *record.seed);
    if (problem == Problem::None)
        return true;
    // No default case, so that a compiler can warn when a new problem has no text. AnswerNotPath
    // leaves the switch and gets the sentence after it, which also ends the function for values
    // that no case names.
    const auto why = [](Problem p) -> const char * {
        switch (p) {
        case Problem::NotEditing:
            return "a maze is already grown";
        case Problem::ShapeRefused:
            return "the shape cannot hold a maze";
        case Problem::NoSuchCell:
            return "a passage names a cell off the grid";
        case Problem::NotNeighbours:
            return "a passage joins cells that are no neighbours";
        case Problem::Outside:
            return "a passage leads into a cell outside the shape";
        case Problem::Repeated:
            return "a passage is given twice";
        case Problem::Loop:
            return "the passages close a loop";
        case Problem::Unreached:
            return "the passages do not reach every cell inside the shape";
        case Problem::AnswerEnds:
            return "the answer does not run from the entrance to the exit";
        case Problem::AnswerNotPath:
        case Problem::None:
            break;
        }
        return "the answer is not the path through the passages";
    };
    error = std::string("the maze cannot be restored: ") + why(problem);
    return false;
    return true;
}
