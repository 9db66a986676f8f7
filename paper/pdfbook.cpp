#include "pdfbook.h"

#include "pdfupdate.h"
#include "pdfwalls.h"
#include "savetarget.h"
#include "tavolix.h"
#include "wallruns.h"

#include <functional>
#include <string_view>

namespace {
// Dots an inch of the PDF's coordinates: finer than any printer, and the
// numbers in the file stay short.
constexpr int pdfResolution = 1200;
}

PdfBook::PdfBook(const std::string &path) : file(QString::fromStdString(path))
{
    std::string refused;
    if (!SaveTarget::check(path, refused)) {
        fail(refused);
        return;
    }
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        fail("cannot create: " + file.errorString().toStdString());
        return;
    }
    output = std::make_unique<CheckedOutput>(file);
    qtOutput.open(QIODevice::WriteOnly);
    writer = std::make_unique<QPdfWriter>(&qtOutput);
    writer->setResolution(pdfResolution);
    writer->setCreator(QStringLiteral("Tavolix"));
    pages = std::make_unique<PageSequence>(*writer, false);
}

bool PdfBook::fail(const std::string &why)
{
    if (reason.empty())
        reason = why;
    return false;
}

bool PdfBook::writeFailed()
{
    if (output->failed())
        return !fail(output->error());
    return false;
}

bool PdfBook::addPage(const Tavolix &maze, Paper paper, Orientation orientation, bool answer, const QString &title)
{
    if (!reason.empty())
        return false;
    if (!pages->addPage(maze, paper, orientation, answer, title))
        return fail("cannot add a page to the PDF");
    // The page the writer has just begun has the size Qt writes in its
    // MediaBox and flips its own drawing by.
    const double pageHeight = writer->pageLayout().fullRectPoints().height();
    const PageLayout layout = PageRule::layout(maze.width, maze.height, paper, orientation, !title.isEmpty());
    const QByteArray plain = PdfWalls::plainStream(WallRuns(maze), layout, pageHeight);
    const std::size_t hash = std::hash<std::string_view>()(std::string_view(plain.constData(), plain.size()));
    for (int k = 0; k < walls.size(); ++k) {
        if (wallHashes[k] == hash && PdfWalls::holds(walls[k], plain)) {
            pageWalls << k;
            return true;
        }
    }
    QByteArray stream = PdfWalls::compress(plain);
    if (stream.isEmpty())
        return fail("cannot compress the walls of a page");
    pageWalls << int(walls.size());
    walls << std::move(stream);
    wallHashes << hash;
    return true;
}

bool PdfBook::addPages(const Tavolix &maze, const PaperChoice &choice)
{
    for (bool answer : {false, true}) {
        if (!(answer ? choice.wantsAnswer() : choice.wantsMaze()))
            continue;
        if (!addPage(maze, choice.paper, choice.orientation, answer, PaperChoice::pageTitle(choice.title, answer)))
            return false;
    }
    return reason.empty();
}

bool PdfBook::finish()
{
    if (reason.empty() && (!pages || pages->pageCount() == 0))
        fail("no page to write");
    if (pages)
        pages->end();
    if (!reason.empty())
        return false;
    const PdfUpdate update(document, walls, pageWalls);
    if (update.bytes().isEmpty())
        return fail(update.error());
    // Through the checked output: a write that goes only part of the way
    // fails the book, and the old file stays.
    output->write(document);
    if (!writeFailed())
        output->write(update.bytes());
    if (writeFailed())
        return false;
    if (!file.commit())
        return fail("cannot write: " + file.errorString().toStdString());
    return true;
}
