// SPDX-License-Identifier: MIT
#include "graphexport.h"

#include "gridspecjson.h"
#include "jsontext.h"
#include "modelgrid.h"
#include "wholefile.h"

#include <QJsonArray>
#include <QJsonDocument>


namespace {
// The tree form of a pair list, used for both the roads and the passages. toBytes() has a lambda
// of the same name that writes the same pairs as text, so the two have to change together. The
// casts to qint64 pick one constructor of QJsonValue, which has none for an unsigned 32-bit
// number.
QJsonArray pairs(const GridTopology &topo, const std::vector<std::uint8_t> &bits)
{
    QJsonArray out;
    for (const auto &[i, j] : GridRecord::pairs(topo, bits))
        out.append(QJsonArray{qint64(i), qint64(j)});
    return out;
}

// A missing end is written as null and its key stays, so the graph has the same keys for each
// maze; the maze document leaves the key out instead.
QJsonValue cellOrNull(std::uint32_t cell)
{
    return cell == GridTopology::none ? QJsonValue() : QJsonValue(qint64(cell));
}
}

// The topology is built anew from record.spec, and the cell vectors are indexed by its cell
// numbers without a check, so outside, roads and passages must hold an entry for each cell of that
// grid.
QJsonObject GraphExport::toJson(const GridRecord &record)
{
    const GridTopology topo(record.spec);
    const GridGeometry geometry(topo);
    const QJsonObject grid = GridSpecJson::object(record.spec);
    QJsonArray centres, neighbours, outside, answer;
    for (std::uint32_t i = 0; i < topo.cellCount(); ++i) {
        const GridPoint c = geometry.centre(i);
        centres.append(QJsonArray{c.x, c.y});
        QJsonArray next;
        // Slots without a neighbour are skipped, so a place in the list is not a slot number: with
        // neighbours at slots 0 and 2 only, the second entry is the one at slot 2.
        for (int s = 0; s < topo.slotCount(); ++s)
            if (topo.neighbour(i, s) != GridTopology::none)
                next.append(qint64(topo.neighbour(i, s)));
        neighbours.append(next);
        if (record.outside[i])
            outside.append(qint64(i));
    }
    // Before the maze is grown this stays an empty list, and the seed below becomes null.
    for (std::uint32_t cell : record.answer)
        answer.append(qint64(cell));
    QJsonObject graph{{"format", "tavolix-graph"},
                      {"version", 1},
                      {"grid", grid},
                      {"cells", qint64(topo.cellCount())},
                      {"centres", centres},
                      {"neighbours", neighbours},
                      {"outside", outside},
                      {"roads", pairs(topo, record.roads)},
                      {"entrance", cellOrNull(record.entrance)},
                      {"exit", cellOrNull(record.exit)},
                      {"passages", pairs(topo, record.passages)},
                      {"answer", answer},
                      {"seed", record.seed ? QJsonValue(qint64(*record.seed)) : QJsonValue()}};
    return graph;
}

// JsonText does not sort, so a key added to toJson() must be put in here at its sorted place, or
// the two texts part.
QByteArray GraphExport::toBytes(const GridRecord &record)
{
    // The keys in the order QJsonObject keeps them (sorted), so that the text
    // is the one toJson() gives; written straight, a million cells take the
    // text's size and not ten times it.
    const GridTopology topo(record.spec);
    const GridGeometry geometry(topo);
    const std::uint32_t n = topo.cellCount();
    // A guess at the length, to save regrowing the buffer; a longer text still fits. The cast
    // comes before the product, which in 32 bits would wrap beyond some 47 million cells.
    JsonText json(qsizetype(n) * 90);
    // Both branches return the writer, so that the next key can be chained onto the call.
    const auto cellOrNull = [&](std::uint32_t cell) -> JsonText & {
        return cell == GridTopology::none ? json.null() : json.value(std::int64_t(cell));
    };
    const auto pairs = [&](const std::vector<std::uint8_t> &bits) {
        json.beginArray();
        for (const auto &[i, j] : GridRecord::pairs(topo, bits))
            json.pair(i, j);
        json.endArray();
    };
    json.beginObject().key("answer").beginArray();
    for (const std::uint32_t cell : record.answer)
        json.value(std::int64_t(cell));
    json.endArray().key("cells").value(std::int64_t(n)).key("centres").beginArray();
    for (std::uint32_t i = 0; i < n; ++i) {
        const GridPoint c = geometry.centre(i);
        json.beginArray().value(c.x).value(c.y).endArray();
    }
    json.endArray().key("entrance");
    cellOrNull(record.entrance).key("exit");
    cellOrNull(record.exit).key("format").value("tavolix-graph").key("grid");
    // Writes its own braces, so it stands directly after the key.
    GridSpecJson::write(json, record.spec);
    json.key("neighbours").beginArray();
    for (std::uint32_t i = 0; i < n; ++i) {
        json.beginArray();
        for (int s = 0; s < topo.slotCount(); ++s)
            if (topo.neighbour(i, s) != GridTopology::none)
                json.value(std::int64_t(topo.neighbour(i, s)));
        json.endArray();
    }
    json.endArray().key("outside").beginArray();
    for (std::uint32_t i = 0; i < n; ++i)
        if (record.outside[i])
            json.value(std::int64_t(i));
    json.endArray().key("passages");
    pairs(record.passages);
    json.key("roads");
    pairs(record.roads);
    json.key("seed");
    if (record.seed)
        json.value(std::int64_t(*record.seed));
    else
        json.null();
    json.key("version").value(std::int64_t(1)).endObject();
    // Moves the buffer out of the writer, so nothing may be written after it.
    return json.take();
}

bool GraphExport::write(const std::string &path, const GridRecord &record, std::string &error)
{
    return WholeFile::write(path, toBytes(record), error);
}
