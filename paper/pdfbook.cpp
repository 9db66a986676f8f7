#include "pdfbook.h"

#include "savetarget.h"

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
    writer = std::make_unique<QPdfWriter>(output.get());
    writer->setResolution(pdfResolution);
    writer->setCreator(QStringLiteral("Tavolix"));
    pages = std::make_unique<PageSequence>(*writer);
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
    return !writeFailed();
}

bool PdfBook::addPages(const Tavolix &maze, const PaperChoice &choice)
{
    if (!reason.empty())
        return false;
    if (!pages->addPages(maze, choice))
        return fail("cannot add a page to the PDF");
    return !writeFailed();
}

bool PdfBook::finish()
{
    if (reason.empty() && (!pages || pages->pageCount() == 0))
        fail("no page to write");
    if (pages)
        pages->end();
    if (!reason.empty() || writeFailed())
        return false;
    if (!file.commit())
        return fail("cannot write: " + file.errorString().toStdString());
    return true;
}
