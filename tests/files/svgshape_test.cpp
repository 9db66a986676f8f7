// SPDX-License-Identifier: MIT
// Shapes from SVG pictures that try to reach further than the file chosen:
// pictures that read other files, FIFOs, repeats without end and compressed
// bombs. Every fixture is written by the test. Part of shape_tests, whose
// main runs the QGuiApplication.
#include "pictureshape.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace {

const char *const svgHead = R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
                            R"(width="100" height="100" viewBox="0 0 100 100">)";

// A black square over the middle of a 100 x 100 picture: on a 10 x 10 grid
// the cells 3 to 6 across and down.
const char *const square = R"(<rect x="30" y="30" width="40" height="40" fill="black"/>)";

ShapeMask middleSquare()
{
    ShapeMask mask(100, 0);
    for (int y = 3; y < 7; ++y)
        for (int x = 3; x < 7; ++x)
            mask[std::size_t(y * 10 + x)] = 1;
    return mask;
}

QByteArray svg(const QByteArray &body)
{
    return QByteArray(svgHead) + body + "</svg>";
}

// The bytes gzipped, as a .svgz holds them.
QByteArray gzipped(const QByteArray &plain, int repeat = 1)
{
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY), Z_OK);
    QByteArray out;
    char chunk[1 << 16];
    for (int i = 0; i < repeat; ++i) {
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(plain.constData()));
        z.avail_in = uInt(plain.size());
        const int flush = i + 1 == repeat ? Z_FINISH : Z_NO_FLUSH;
        int status;
        do {
            z.next_out = reinterpret_cast<Bytef *>(chunk);
            z.avail_out = sizeof chunk;
            status = deflate(&z, flush);
            out.append(chunk, qsizetype(sizeof chunk - z.avail_out));
        } while (z.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
    }
    deflateEnd(&z);
    return out;
}

// A fan of <use>: level 0 is the square, each next level a group of `fan`
// uses of the level below; the picture draws the top level, fan^levels
// squares. With no size given, Qt measures the picture over every copy.
QByteArray useFan(int fan, int levels)
{
    QByteArray body = R"(<defs><g id="l0">)" + QByteArray(square) + "</g>";
    for (int level = 1; level <= levels; ++level) {
        body += "<g id=\"l" + QByteArray::number(level) + "\">";
        for (int i = 0; i < fan; ++i)
            body += "<use xlink:href=\"#l" + QByteArray::number(level - 1) + "\"/>";
        body += "</g>";
    }
    body += "</defs><use xlink:href=\"#l" + QByteArray::number(levels) + "\"/>";
    return R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink">)" + body + "</svg>";
}

QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A black picture of the given size, as PNG bytes.
QByteArray blackPng(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    return png(image);
}

QByteArray dataImage(const QByteArray &bytes, const char *type = "image/png")
{
    return QByteArray(R"(<image x="30" y="30" width="40" height="40" xlink:href="data:)") + type + ";base64," +
           bytes.toBase64() + "\"/>";
}

// The refusals are the texts as written (no translator is installed here).
const std::string readsAnotherFile = "SVG の画像が別のファイルを読もうとしています: ";
const std::string tooManyShapes = "SVG の画像は <use> の繰り返しを含めて 200000 個を超える図形を描きます";

class SvgShape : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    std::string path(const char *name) const { return dir.filePath(name).toStdString(); }
    void write(const char *name, const QByteArray &bytes) const
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    ShapeMask shape(const char *name) { return shapeFromPicture(path(name), 10, 10, reason); }

    QTemporaryDir dir;
    std::string reason;
};

TEST_F(SvgShape, PlainAndEmbeddedPicturesGiveTheirShape)
{
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"plain.svg", svg(square)},
        // A few <use> repeats are drawn, not refused: four copies of one quarter.
        {"quarters.svg", svg(R"(<defs><rect id="q" width="20" height="20" fill="black"/></defs>)"
                             R"(<use xlink:href="#q" x="30" y="30"/><use xlink:href="#q" x="50" y="30"/>)"
                             R"(<use href="#q" x="30" y="50"/><use xlink:href="#q" x="50" y="50"/>)")},
        {"embedded.svg", svg(dataImage(blackPng(8, 8)))},
        {"packed.svgz", gzipped(svg(square))},
        // An SVG under another name is still read as one.
        {"drawing.png", svg(square)},
        // The common document type line, with no entity in it.
        {"doctype.svg", R"(<?xml version="1.0"?><!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN" )"
                        R"("http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd">)" +
                            svg(square)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        write(c.name, c.bytes);
        EXPECT_EQ(shape(c.name), middleSquare());
        EXPECT_EQ(reason, "");
    }
}

TEST_F(SvgShape, APictureThatReadsItselfOrAnotherFileIsRefused)
{
    // Before the check, the first two overflowed the stack; the others drew
    // the file they name.
    write("other.png", blackPng(100, 100));
    write("self.svg", svg(R"(<image width="100" height="100" xlink:href="self.svg"/>)"));
    write("a.svg", svg(R"(<image width="100" height="100" xlink:href="b.svg"/>)"));
    write("b.svg", svg(R"(<image width="100" height="100" xlink:href="a.svg"/>)"));
    write("other.svg", svg(R"(<image width="100" height="100" xlink:href="other.png"/>)"));
    const QByteArray absolute = QFile::encodeName(dir.filePath("other.png"));
    write("absolute.svg", svg(R"(<image width="100" height="100" href=")" + absolute + "\"/>"));
    write("fileurl.svg", svg(R"(<image width="100" height="100" xlink:href="file://)" + absolute + "\"/>"));
    // An SVG inside a data: image may read files of its own.
    write("nested.svg", svg(dataImage(svg(R"(<image width="100" height="100" href=")" + absolute + "\"/>"),
                                      "image/svg+xml")));
    // A prefix of its own for the link namespace.
    write("prefix.svg", svg(R"(<image xmlns:l="http://www.w3.org/1999/xlink" width="100" height="100" )"
                            R"(l:href="other.png"/>)"));
    struct Case {
        const char *name;
        std::string reason;
    };
    const Case cases[] = {
        {"self.svg", readsAnotherFile + "self.svg"},
        {"a.svg", readsAnotherFile + "b.svg"},
        {"other.svg", readsAnotherFile + "other.png"},
        {"absolute.svg", readsAnotherFile + absolute.toStdString()},
        {"fileurl.svg", readsAnotherFile + "file://" + absolute.toStdString()},
        {"nested.svg", "SVG に埋め込まれた画像が PNG、JPEG、GIF、BMP のどれでもありません"},
        {"prefix.svg", readsAnotherFile + "other.png"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(shape(c.name).empty());
        EXPECT_EQ(reason, c.reason);
    }
}

// A FIFO in the test's folder, with a watch: if the code under test still
// waits on it after half a minute, the watch writes to it and closes it, so
// that the test ends (and fails) instead of hanging.
class WatchedFifo {
public:
    explicit WatchedFifo(const std::string &path)
    {
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        // Held open for writing, so that an open for reading does not wait
        // and only a read does.
        fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
        EXPECT_GE(fd, 0);
        watch = std::thread([this] {
            std::unique_lock<std::mutex> lock(mutex);
            if (!done.wait_for(lock, std::chrono::seconds(30), [this] { return finished; })) {
                fired = true;
                (void)!::write(fd, "x", 1);
                ::close(fd);
                fd = -1;
            }
        });
    }
    ~WatchedFifo()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            finished = true;
        }
        done.notify_one();
        watch.join();
        if (fd >= 0)
            ::close(fd);
    }
    bool waitedOn() const { return fired; }

private:
    int fd = -1;
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::atomic<bool> fired = false;
    std::thread watch;
};

TEST_F(SvgShape, AFifoIsNeverReadNeitherChosenNorNamedInside)
{
    const WatchedFifo fifo(path("pipe"));
    write("reads-pipe.svg", svg(R"(<image width="100" height="100" xlink:href="pipe"/>)"));
    struct Case {
        const char *name;
        std::string reason;
    };
    const Case cases[] = {
        {"pipe", "not a file"},
        {"reads-pipe.svg", readsAnotherFile + "pipe"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(shape(c.name).empty());
        EXPECT_EQ(reason, c.reason);
        EXPECT_FALSE(fifo.waitedOn());
    }
}

TEST_F(SvgShape, RepeatsPastTheBudgetAreRefusedBeforeAnyIsDrawn)
{
    // 20^5 squares from 3 KB, 10^10 from 4 KB, and 2^10 copies of a path of
    // 40 KB: before the check, none of them ended within minutes.
    QByteArray points;
    for (int i = 0; i < 4000; ++i)
        points += " L" + QByteArray::number(30 + i % 40) + " " + QByteArray::number(30 + (i * 7) % 40);
    QByteArray chain = R"(<defs><path id="l0" d="M30 30)" + points + R"( Z"/>)";
    for (int level = 1; level <= 10; ++level)
        chain += "<g id=\"l" + QByteArray::number(level) + "\"><use xlink:href=\"#l" + QByteArray::number(level - 1) +
                 "\"/><use xlink:href=\"#l" + QByteArray::number(level - 1) + "\"/></g>";
    chain += "</defs><use xlink:href=\"#l10\"/>";

    struct Case {
        const char *name;
        QByteArray bytes;
        std::string reason;
    };
    const Case cases[] = {
        {"fan4.svg", useFan(20, 5), tooManyShapes},
        {"fan10.svg", useFan(10, 10), tooManyShapes},
        {"chain.svg", svg(chain), "SVG の画像は <use> の繰り返しを含めて 2 MB を超える図形の記述を描きます"},
        {"loop.svg", svg(R"(<g id="g"><rect width="9" height="9"/><use xlink:href="#g"/></g>)"),
         "SVG の画像の <use> が自分自身を含んでいます: #g"},
        {"pair.svg", svg(R"(<g id="a"><use xlink:href="#b"/></g><g id="b"><use xlink:href="#a"/></g>)"),
         "SVG の画像の <use> が自分自身を含んでいます: #a"},
        {"deep.svg", svg(QByteArray("<g>").repeated(300) + square + QByteArray("</g>").repeated(300)),
         "SVG の画像の入れ子が 256 段を超えます"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        write(c.name, c.bytes);
        EXPECT_TRUE(shape(c.name).empty());
        EXPECT_EQ(reason, c.reason);
    }
}

TEST_F(SvgShape, CompressedPicturesAreUnpackedWithinTheBudget)
{
    // 256 KB that unpacks to 256 MB of blanks inside a comment.
    const QByteArray blanks(1 << 20, ' ');
    const QByteArray bomb = gzipped(QByteArray(svgHead) + square + "<!--" + blanks, 256);
    write("bomb.svgz", bomb);
    write("broken.svgz", gzipped(svg(square)).left(30));
    struct Case {
        const char *name;
        std::string reason;
    };
    const Case cases[] = {
        {"bomb.svgz", "SVGZ のファイルは展開すると 16 MB を超えます"},
        {"broken.svgz", "SVGZ のファイルが途中で切れているか壊れています"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(shape(c.name).empty());
        EXPECT_EQ(reason, c.reason);
    }
}

TEST_F(SvgShape, EntitiesFromOutsideAreRefused)
{
    write("entity.svg", R"(<?xml version="1.0"?><!DOCTYPE svg [<!ENTITY e SYSTEM "other.svg">]>)" +
                            svg(QByteArray(square) + "<text>&e;</text>"));
    EXPECT_TRUE(shape("entity.svg").empty());
    EXPECT_EQ(reason, "SVG の画像が外部の実体を参照しています: other.svg");
}

} // namespace
