// SPDX-License-Identifier: MIT
#include "gridspecjson.h"

#include "jsontext.h"

// Gives a grid's kind and size as a QJsonObject or as text straight into a JsonText, a circle by
// its rings and the other kinds by width and height. The two forms must carry the same keys and
// values.
QJsonObject GridSpecJson::object(const GridSpec &spec)
{
    const std::string_view kind = gridKindName(spec.kind);
    QJsonObject grid{{"kind", QString::fromLatin1(kind.data(), qsizetype(kind.size()))}};
    if (spec.kind == GridKind::Circle) {
        grid["rings"] = spec.rings;
    } else {
        grid["width"] = spec.width;
        grid["height"] = spec.height;
    }
    return grid;
}

void GridSpecJson::write(JsonText &json, const GridSpec &spec)
{
    json.beginObject();
    // The keys are put in sorted order by hand: kind before rings, and height, kind, width.
    if (spec.kind == GridKind::Circle)
        json.key("kind").value(gridKindName(spec.kind)).key("rings").value(std::int64_t(spec.rings));
    else
        json.key("height")
            .value(std::int64_t(spec.height))
            .key("kind")
            .value(gridKindName(spec.kind))
            .key("width")
            .value(std::int64_t(spec.width));
    json.endObject();
}
