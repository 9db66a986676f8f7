// SPDX-License-Identifier: MIT
#include "svgcheck.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QHash>
#include <QImageReader>
#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

namespace {
// Reads the whole document into a flat list of elements before measuring any of them, because a
// <use> may name an element further down. Elements refer to each other by index, so the list may
// grow while it is read. Embedded pictures, outside entities and nesting are judged during the
// reading; repeats are counted afterwards from the root. The first broken rule throws a Refused
// from however deep the work is, and SvgCheck::check turns it into false with a reason.
QString said(const char *source)
{
    return QCoreApplication::translate("SvgCheck", source);
}

// Thrown by refuse() and caught in SvgCheck::check, so the recursive steps need no error result of
// their own.
struct Refused {
    std::string reason;
};

[[noreturn]] void refuse(const QString &reason)
{
    throw Refused{reason.toStdString()};
}

// One element, linked to its parent's other children, with what it draws.
struct Element {
    // Indices into Document::elements, -1 for none. Pointers would dangle when the vector grows.
    int firstChild = -1, lastChild = -1, nextSibling = -1;
    long long characters = 0; // its own attributes and text
    QStringList links;        // the ids its <use> names
    // measuring marks an element whose sum is still being taken, so meeting it again means a loop.
    enum { unseen, measuring, measured } state = unseen;
    // These and height hold their values only once state is measured.
    long long shapes = 0, drawn = 0; // with its children and repeats
    int height = 0;                   // levels of elements, itself included
};

// Holds a sum at one past its limit, so that it still reads as over the limit but cannot grow with
// every level of repeats and overflow. With a limit of 200000, 150000 + 150000 becomes 200001,
// which measureAll refuses.
long long capped(long long sum, long long limit)
{
    return std::min(sum, limit + 1);
}

// An <image>'s link: only a picture held inline is drawn.
void checkImage(const QString &link)
{
    const QString href = link.trimmed();
    const qsizetype comma = href.indexOf(QLatin1Char(','));
    if (!href.startsWith(QLatin1String("data:"), Qt::CaseInsensitive) || comma < 0)
        refuse(said(QT_TRANSLATE_NOOP("SvgCheck", "SVG の画像が別のファイルを読もうとしています: %1")).arg(href));
    // Between "data:" (5 characters) and the comma: in "data:image/png;base64,..." the comma is at
    // 21, so mid(5, 16) gives "image/png;base64". Only the base64 ending is used; the picture's
    // type is taken from its bytes.
    const QString header = href.mid(5, comma - 5);
    QByteArray bytes = QByteArray::fromPercentEncoding(href.mid(comma + 1).toLatin1());
    if (header.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive)) {
        // Line breaks and blanks inside the data are common, and the strict decoding below would
        // fail on them.
        bytes.replace(' ', "").replace('\n', "").replace('\r', "").replace('\t', "");
        auto decoded = QByteArray::fromBase64Encoding(bytes, QByteArray::AbortOnBase64DecodingErrors);
        // Data that does not decode becomes empty, has no recognised format, and is refused by the
        // format test below.
        bytes = decoded ? *decoded : QByteArray();
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    // An SVG inside would be drawn by Qt with no look at what it reaches.
    if (format != "png" && format != "jpeg" && format != "jpg" && format != "gif" && format != "bmp")
        refuse(said(QT_TRANSLATE_NOOP("SvgCheck", "SVG に埋め込まれた画像が PNG、JPEG、GIF、BMP のどれでもありません")));
    // Taken without decoding the pixels, so a huge picture is refused before memory is spent on
    // it. A size that cannot be told is refused too.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > SvgCheck::maxEmbeddedSide || size.height() > SvgCheck::maxEmbeddedSide)
        refuse(said(QT_TRANSLATE_NOOP("SvgCheck", "SVG に埋め込まれた画像の辺が %1 画素を超えます"))
                   .arg(SvgCheck::maxEmbeddedSide));
}

class Document {
public:
    explicit Document(const QByteArray &bytes) { read(bytes); }

    // What the document draws, from its root element.
    void measureAll()
    {
        if (elements.empty())
            refuse(said(QT_TRANSLATE_NOOP("SvgCheck", "SVG の画像に要素がありません")));
        // The root is element 0, the first one added, and stands at level 1. Everything else is
        // reached from it, so its sums cover the whole document, parts that are only defined
        // included.
        measure(0, 1);
        const Element &root = elements[0];
        if (root.shapes > SvgCheck::maxShapes)
            refuse(said(QT_TRANSLATE_NOOP("SvgCheck", "SVG の画像は <use> の繰り返しを含めて %1 個を超える図形を描きます"))
                       .arg(SvgCheck::maxShapes));
        if (root.drawn > SvgCheck::maxDrawnCharacters)
            refuse(said(QT_TRANSLATE_NOOP("SvgCheck",
                                          "SVG の画像は <use> の繰り返しを含めて %1 MB を超える図形の記述を描きます"))
                       .arg(SvgCheck::maxDrawnCharacters >> 20));
    }

private:
    void read(const QByteArray &bytes)
    {
        QXmlStreamReader xml(bytes);
        // The elements begun and not yet ended, outermost first; its size is the current depth.
        std::vector<int> open;
        while (!xml.atEnd()) {
            switch (xml.readNext()) {
            case QXmlStreamReader::DTD:
                // Entities declared with their text inside the document pass; one with a system or
                // public id would be fetched from elsewhere.
                for (const QXmlStreamEntityDeclaration &entity : xml.entityDeclarations()) {
                    if (!entity.systemId().isEmpty() || !entity.publicId().isEmpty())
                        refuse(said(QT_TRANSLATE_NOOP("SvgCheck", "SVG の画像が外部の実体を参照しています: %1"))
                                   .arg(entity.systemId().isEmpty() ? entity.publicId() : entity.systemId()));
                }
                break;
            // The reader expands the entities it knows by itself; this token stands for one it
            // could not resolve.
            case QXmlStreamReader::EntityReference:
                refuse(said(QT_TRANSLATE_NOOP("SvgCheck", "SVG の画像が外部の実体を参照しています: %1"))
                           .arg(xml.name()));
            case QXmlStreamReader::StartElement:
                // Tested before adding: with 256 elements open, this one would be the 257th level.
                if (int(open.size()) >= SvgCheck::maxDepth)
                    refuse(depthRefusal());
                open.push_back(add(xml, open.empty() ? -1 : open.back()));
                break;
            case QXmlStreamReader::EndElement:
                open.pop_back();
                break;
            case QXmlStreamReader::Characters:
                // Text belongs to the innermost open element. Outside the root there is none, and
                // back() on an empty vector is undefined.
                if (!open.empty())
                    elements[std::size_t(open.back())].characters += xml.text().size();
                break;
            default:
                break;
            }
        }
        // atEnd() is also true after an error, so a broken document leaves the loop like a
        // complete one and is told apart only here.
        if (xml.hasError())
            refuse(said(QT_TRANSLATE_NOOP("SvgCheck", "SVG の画像として読めません (%1 行目: %2)"))
                       .arg(xml.lineNumber())
                       .arg(xml.errorString()));
    }

    static QString depthRefusal()
    {
        return said(QT_TRANSLATE_NOOP("SvgCheck", "SVG の画像の入れ子が %1 段を超えます")).arg(SvgCheck::maxDepth);
    }

    // The element the reader is at, under `parent`.
    int add(const QXmlStreamReader &xml, int parent)
    {
        const int at = int(elements.size());
        // Grow the vector before taking references into it, since growing may move the elements.
        elements.emplace_back();
        Element &element = elements.back();
        // Appends to the parent's list through lastChild, keeping document order without walking
        // it. If children 1 and 4 are added under 0, firstChild is 1, element 1's nextSibling is 4
        // and lastChild is 4.
        if (parent >= 0) {
            Element &above = elements[std::size_t(parent)];
            (above.lastChild >= 0 ? elements[std::size_t(above.lastChild)].nextSibling : above.firstChild) = at;
            above.lastChild = at;
        }
        // Qt takes the elements by their local name, whatever the namespace.
        const QStringView name = xml.name();
        const bool image = name.compare(QLatin1String("image"), Qt::CaseInsensitive) == 0;
        const bool use = name.compare(QLatin1String("use"), Qt::CaseInsensitive) == 0;
        element.characters = name.size();
        for (const QXmlStreamAttribute &attribute : xml.attributes()) {
            // The data of an inline picture is not counted as markup; checkImage limits its side
            // instead. name() drops the prefix, so xlink:href matches as well as href.
            const bool inlinePicture = image && attribute.name() == QLatin1String("href");
            element.characters += attribute.qualifiedName().size() + (inlinePicture ? 0 : attribute.value().size());
            if (attribute.name() == QLatin1String("id"))
                ids[attribute.value().toString()].push_back(at);
            if (attribute.name() != QLatin1String("href"))
                continue;
            if (image)
                checkImage(attribute.value().toString());
            // Qt reads the id after the link's first character, "#".
            if (use)
                element.links.append(attribute.value().mid(1).toString());
        }
        return at;
    }

    // Sums what element i draws, at `depth` levels down, with its repeats.
    void measure(int i, int depth)
    {
        Element &element = elements[std::size_t(i)];
        // Only elements on the current path are in this state, so reaching one again means that a
        // <use> leads back into what holds it. Without this the repeats would never end.
        if (element.state == Element::measuring)
            refuse(said(QT_TRANSLATE_NOOP("SvgCheck", "SVG の画像の <use> が自分自身を含んでいます: #%1"))
                       .arg(loopName(i)));
        // Each element is summed once and its result reused for every repeat, so the work follows
        // the size of the document and not the number of shapes drawn.
        if (element.state == Element::unseen) {
            element.state = Element::measuring;
            // An element counts itself, groups and <use> included: a group of three childless
            // shapes gives 4, and a <use> of that group gives 5.
            long long shapes = 1, drawn = element.characters;
            int height = 1;
            const auto take = [&](int part) {
                // Stops the recursion itself at maxDepth, while the heights below are still
                // unknown.
                if (depth >= SvgCheck::maxDepth)
                    refuse(depthRefusal());
                measure(part, depth + 1);
                const Element &below = elements[std::size_t(part)];
                shapes = capped(shapes + below.shapes, SvgCheck::maxShapes);
                drawn = capped(drawn + below.drawn, SvgCheck::maxDrawnCharacters);
                height = std::max(height, below.height + 1);
            };
            for (int child = element.firstChild; child >= 0; child = elements[std::size_t(child)].nextSibling)
                take(child);
            // A link to an unknown id adds nothing. When several elements share an id all of them
            // are added, so the sum covers whichever one is drawn.
            for (const QString &link : elements[std::size_t(i)].links)
                for (const int target : ids.value(link))
                    take(target);
            Element &done = elements[std::size_t(i)];
            done.shapes = shapes;
            done.drawn = drawn;
            done.height = height;
            done.state = Element::measured;
        }
        // Needed on every visit, also for an element already measured, because a later <use> may
        // reach it deeper. With height 100 it ends at level 101 when met at depth 2, but at level
        // 299 when met at depth 200, which is refused.
        if (depth - 1 + elements[std::size_t(i)].height > SvgCheck::maxDepth)
            refuse(depthRefusal());
    }

    // The id of element i, which a <use> inside it repeats.
    QString loopName(int i) const
    {
        // A search through all ids is good enough here, as it runs only once, for the refusal's
        // text.
        for (auto named = ids.cbegin(); named != ids.cend(); ++named)
            if (std::find(named.value().begin(), named.value().end(), i) != named.value().end())
                return named.key();
        return QString();
    }

    std::vector<Element> elements;
    QHash<QString, std::vector<int>> ids;
};
}

bool SvgCheck::check(const QByteArray &document, std::string &reason)
{
    // Leaves the reason empty when the document passes.
    reason.clear();
    try {
        Document read(document);
        read.measureAll();
        return true;
    } catch (const Refused &refused) {
        reason = refused.reason;
        return false;
    }
}
