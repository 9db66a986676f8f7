// SPDX-License-Identifier: MIT
#include "gridbook.h"

#include "gridpage.h"
#include "savetarget.h"

namespace {
// As the square mazes' book: finer than any printer.
constexpr int pdfResolution = 1200;
}

// Sets up the chain that a page's bytes run through: PageSequence to QPdfWriter to CheckedOutput
// to the file. A refusal returns early with reason set and the three pointers null, so the other
// methods must look at reason or pages before they use them.
GridBook::GridBook(const std::string &path) : file(QString::fromStdString(path))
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
    writer = std::make_unique<QPdfWriter>(output.get());
    writer->setResolution(pdfResolution);
    writer->setCreator(QStringLiteral("Tavolix"));
    pages = std::make_unique<PageSequence>(*writer);
}

bool GridBook::fail(const std::string &why)
{
    // The first reason is kept, since later failures mostly follow from it. The result is false so
    // that callers can write return fail(...).
    if (reason.empty())
        reason = why;
    return false;
}

bool GridBook::addPage(const GridRecord &record, Paper paper, Orientation orientation, bool answer,
                       const QString &title, PaperScale scale, bool withNameLine)
{
    if (!reason.empty())
        return false;
    const GridTopology topology(record.spec);
    const GridGeometry geometry(topology);
    const PageLayout layout = GridPage::layout(geometry, paper, orientation, !title.isEmpty(), scale, withNameLine);
    if (!layout.fits)
        return fail(GridPage::trueSizeRefusal(geometry, paper, orientation));
    if (!pages->addPaintedPage(layout, [&](QPainter &painter) {
            GridPage::paint(painter, geometry, record, layout, answer, title);
        }))
        return fail("cannot add a page to the PDF");
    // Asked after each page, so that a full disk ends the book there and not after the rest has
    // been painted.
    if (output->failed())
        return fail(output->error());
    return true;
}

bool GridBook::finish()
{
    // After a failed constructor pages is null, but reason is already set and stays.
    if (reason.empty() && (!pages || pages->pageCount() == 0))
        fail("no page to write");
    // Ended before output is asked for failures, because ending the PDF can still write to it; a
    // failed book ends its pages too.
    if (pages)
        pages->end();
    if (!reason.empty())
        return false;
    if (output->failed())
        return fail(output->error());
    // QSaveFile has written to a temporary file until now; commit() puts it in place of the old
    // one.
    if (!file.commit())
        return fail("cannot write: " + file.errorString().toStdString());
    return true;
}
