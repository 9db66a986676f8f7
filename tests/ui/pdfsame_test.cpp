// SPDX-License-Identifier: MIT
// The window's PDF and tavolix-batch's, of the same maze on the same paper
// with the same title: the same writer, so the same page boxes (exact, with
// a trim box) and the same walls, stroke for stroke in the same order.
// (Letter fitted to the paper is a puzzle book's page in tavolix-batch, at
// true size one maze a page as in the window.)
#include "commandfixture.h"
#include "pagecheck.h"
#include "../processrun.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// Our part of a PDF book: what follows Qt's document (its first %%EOF).
QByteArray updateOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray pdf = file.readAll();
    const qsizetype end = pdf.indexOf("%%EOF");
    return end < 0 ? QByteArray() : pdf.mid(end + 5);
}

// The page boxes of the pages the update writes again, in order.
QStringList pageBoxes(const QByteArray &update)
{
    static const QRegularExpression box(R"(/(Media|Trim|Bleed)Box \[[^\]]*\])");
    QStringList boxes;
    for (const auto &m : box.globalMatch(QString::fromLatin1(update)))
        boxes << m.captured(0);
    return boxes;
}

// Its streams, uncompressed: the walls and the answers.
QList<QByteArray> streamsOf(const QByteArray &update)
{
    QList<QByteArray> streams;
    for (qsizetype at = update.indexOf("stream\n"); at >= 0;) {
        const qsizetype begin = at + 7, end = update.indexOf("endstream", begin);
        if (end < 0)
            break;
        at = update.indexOf("stream\n", end + 9);
        QByteArray zipped("\0\x10\0\0", 4);
        zipped += update.mid(begin, end - begin);
        streams << qUncompress(zipped);
    }
    return streams;
}

struct SameCase {
    const char *name;
    QStringList grown;  // tavolix-batch's maze and the file the window opens
    const char *opened;
    Paper paper;
    const char *paperName;
    PaperScale scale;
    const char *pageSize;   // as pdfinfo gives it
    const char *mediaBox;
};

class PdfSame : public Commands {};

TEST_F(PdfSame, TheWindowsPdfIsTheBatchToolsOnEveryPaperAndGrid)
{
    const QStringList square = {"--size", "100x100", "--seed", "7", "--maze", "maze.bmp"};
    const QStringList circle = {"--grid", "circle", "--rings", "20", "--seed", "7", "--save-roads", "maze.json"};
    const SameCase cases[] = {
        {"square on Letter at true size", square, "maze.bmp", Paper::Letter, "letter", PaperScale::True, "612 x 792 pts (letter)",
         "/MediaBox [0 0 612 792]"},
        {"square on A4", square, "maze.bmp", Paper::A4, "a4", PaperScale::Fit, "595.276 x 841.89 pts (A4)",
         "/MediaBox [0 0.1102 595.2756 842]"},
        {"circle on Letter at true size", circle, "maze.json", Paper::Letter, "letter", PaperScale::True, "612 x 792 pts (letter)",
         "/MediaBox [0 0 612 792]"},
        {"circle on A4", circle, "maze.json", Paper::A4, "a4", PaperScale::Fit, "595.276 x 841.89 pts (A4)",
         "/MediaBox [0 0.1102 595.2756 842]"},
    };
    const QString title = QStringLiteral("森の迷路");
    for (const SameCase &c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessResult batch = runProcess(QStringLiteral(TAVOLIX_BATCH),
                                               c.grown + QStringList{"--paper", c.paperName, "--scale",
                                                                     c.scale == PaperScale::True ? "true" : "fit",
                                                                     "--title", title, "--pdf", "batch.pdf"},
                                               folder.path());
        ASSERT_EQ(0, batch.status) << batch.err;
        const QString opened = folder.filePath(c.opened);
        ModalScript::run([&] {
            if (opened.endsWith(".json"))
                form->openGridFile(opened);
            else
                form->openMazeFile(opened.toStdString());
        }, {});
        ModalScript::run([&] { form->D2->trigger(); },
                         {[&](QWidget *w) {
                              auto *dialog = qobject_cast<TPaperDialog *>(w);
                              ASSERT_NE(nullptr, dialog) << describe(w).toStdString();
                              dialog->PaperBox->setCurrentIndex(int(c.paper));
                              dialog->OrientationBox->setCurrentIndex(int(Orientation::Auto));
                              dialog->ScaleBox->setCurrentIndex(int(c.scale));
                              dialog->PagesBox->setCurrentIndex(int(PagesWanted::Both));
                              dialog->TitleEdit->setText(title);
                              QTest::mouseClick(dialog->OK, Qt::LeftButton);
                          },
                          chooseFile(folder.path(), QStringLiteral("window.pdf"))});
        const QString window = folder.filePath("window.pdf");
        ASSERT_TRUE(QFile::exists(window));
        EXPECT_EQ(pdfCheck(window), "");
        EXPECT_EQ(pdfPagesAndSize(window), QStringLiteral("2 | ") + c.pageSize);

        const QByteArray ours = updateOf(window), theirs = updateOf(folder.filePath("batch.pdf"));
        const QStringList boxes = pageBoxes(ours);
        // Both pages: the media box at the exact size, and the trim box on it.
        const QString trim = QString::fromLatin1(c.mediaBox).replace("Media", "Trim");
        EXPECT_EQ(boxes, QStringList({c.mediaBox, trim, c.mediaBox, trim}));
        EXPECT_EQ(boxes, pageBoxes(theirs));
        const QList<QByteArray> walls = streamsOf(ours);
        EXPECT_FALSE(walls.isEmpty());
        EXPECT_TRUE(walls == streamsOf(theirs)) << "the walls are not the batch tool's";
        QFile::remove(window);
    }
}

}
