// SPDX-License-Identifier: MIT
#include "graphexport.h"

#include "modelgrid.h"
#include "wholefile.h"

#include <QJsonArray>
#include <QJsonDocument>


namespace {
QJsonArray pairs(const GridTopology &topo, const std::vector<std::uint8_t> &bits)
{
    QJsonArray out;
    for (const auto &[i, j] : GridRecord::pairs(topo, bits))
        out.append(QJsonArray{qint64(i), qint64(j)});
    return out;
}

QJsonValue cellOrNull(std::uint32_t cell)
{
    return cell == GridTopology::none ? QJsonValue() : QJsonValue(qint64(cell));
}
}

QJsonObject GraphExport::toJson(const GridRecord &record)
{
    const GridTopology topo(record.spec);
    const GridGeometry geometry(topo);
    QJsonObject grid{{"kind", QString::fromLatin1(gridKindName(record.spec.kind).data(),
                                                  qsizetype(gridKindName(record.spec.kind).size()))}};
    if (record.spec.kind == GridKind::Circle) {
        grid["rings"] = record.spec.rings;
    } else {
        grid["width"] = record.spec.width;
        grid["height"] = record.spec.height;
    }
    QJsonArray centres, neighbours, outside, answer;
    for (std::uint32_t i = 0; i < topo.cellCount(); ++i) {
        const GridPoint c = geometry.centre(i);
        centres.append(QJsonArray{c.x, c.y});
        QJsonArray next;
        for (int s = 0; s < topo.slotCount(); ++s)
            if (topo.neighbour(i, s) != GridTopology::none)
                next.append(qint64(topo.neighbour(i, s)));
        neighbours.append(next);
        if (record.outside[i])
            outside.append(qint64(i));
    }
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

QByteArray GraphExport::toBytes(const GridRecord &record)
{
    return QJsonDocument(toJson(record)).toJson(QJsonDocument::Compact);
}

bool GraphExport::write(const std::string &path, const GridRecord &record, std::string &error)
{
    return WholeFile::write(path, toBytes(record), error);
}
