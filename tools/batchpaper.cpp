#include "batchpaper.h"

#include "onelinetitle.h"
#include "svgpage.h"
#include "tavolix.h"

BatchPaper::BatchPaper(const BatchOptions &options) : options(options)
{
    if (!options.pdf.empty())
        book = std::make_unique<PdfBook>(options.pdf);
}

bool BatchPaper::fail(const std::string &path, const std::string &why)
{
    failed = "cannot write " + path + ": " + why;
    return false;
}

QString BatchPaper::pageTitle(int n, bool answer) const
{
    QString title = oneLineTitle(QString::fromStdString(options.title));
    if (options.count > 1)
        title = title.isEmpty() ? QString::number(n) : title + ' ' + QString::number(n);
    return PaperChoice::pageTitle(title, answer);
}

bool BatchPaper::addMaze(const Tavolix &maze, int n)
{
    for (bool answer : {false, true}) {
        const std::string &given = answer ? options.answerSvg : options.svg;
        if (given.empty())
            continue;
        const std::string path = options.count > 1 ? BatchOptions::numberedPath(given, n) : given;
        std::string error;
        if (!SvgPage::write(path, maze, options.paper, options.orientation, answer,
                            pageTitle(n, answer), error))
            return fail(path, error);
    }
    if (book && options.pages != PagesWanted::Answer &&
        !book->addPage(maze, options.paper, options.orientation, false, pageTitle(n, false)))
        return fail(options.pdf, book->error());
    return true;
}

bool BatchPaper::finish(Tavolix &maze, const std::function<void(int)> &regrow)
{
    if (!book)
        return true;
    if (options.pages != PagesWanted::Maze) {
        for (int n = 1; n <= options.count; ++n) {
            // One maze is still there; of several, each is grown again from its seed.
            if (options.count > 1)
                regrow(n);
            if (!book->addPage(maze, options.paper, options.orientation, true, pageTitle(n, true)))
                return fail(options.pdf, book->error());
        }
    }
    if (!book->finish())
        return fail(options.pdf, book->error());
    return true;
}
