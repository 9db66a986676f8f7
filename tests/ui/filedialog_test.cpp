// SPDX-License-Identifier: MIT
// The program's file dialogs open with room for what they list: within the
// screen, and no column of the detail view (name, size, type, date) cut.
#include "commandfixture.h"

#include <QFile>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>

#include <functional>

namespace {

// What one file dialog showed once its folder was read.
struct Fit {
    QSize size;
    QRect area; // the free area of the dialog's screen
    int rows = 0;
    QStringList cut; // "column 2 row 1 «text»: needs 130, has 64"
};

// Goes to `folder` in the detail view, waits until every file is listed with
// its size, type and date, then notes each cell and heading whose text needs
// more room than its column gives it.
Step measure(QString folder, int files, Fit *fit)
{
    return [=](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        ASSERT_NE(nullptr, dialog) << describe(w).toStdString();
        fit->size = dialog->frameGeometry().size();
        fit->area = dialog->screen()->availableGeometry();
        dialog->setViewMode(QFileDialog::Detail);
        dialog->setDirectory(folder);
        auto *details = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        ASSERT_NE(nullptr, details);
        QAbstractItemModel *model = details->model();
        const auto listed = [&] {
            const QModelIndex root = details->rootIndex();
            if (model->rowCount(root) != files)
                return false;
            // Name, type and date; a folder shows no size.
            for (int row = 0; row < files; ++row)
                for (int column : {0, 2, 3})
                    if (model->index(row, column, root).data().toString().isEmpty())
                        return false;
            return true;
        };
        EXPECT_TRUE(QTest::qWaitFor(listed, 3000)) << "the folder was never listed in full";
        QTest::qWait(50); // the header refits after the rows come in
        const QModelIndex root = details->rootIndex();
        fit->rows = model->rowCount(root);
        QHeaderView *header = details->header();
        for (int column = 0; column < header->count(); ++column) {
            const int has = header->sectionSize(column);
            const auto note = [&](const QString &what, int needs) {
                if (needs > has)
                    fit->cut << QStringLiteral("column %1 %2: needs %3, has %4").arg(column).arg(what).arg(needs).arg(has);
            };
            note(QStringLiteral("heading «%1»").arg(model->headerData(column, Qt::Horizontal).toString()),
                 header->sectionSizeHint(column));
            for (int row = 0; row < fit->rows; ++row) {
                const QModelIndex cell = model->index(row, column, root);
                note(QStringLiteral("row %1 «%2»").arg(row).arg(cell.data().toString()),
                     details->sizeHintForIndex(cell).width());
            }
        }
        dialog->reject();
    };
}

class FileDialogs : public Commands {
protected:
    void SetUp() override
    {
        Commands::SetUp();
        // A folder, a short name and a long one, as a user's folder of mazes holds.
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("印刷済み")));
        for (const char *name : {"abc.bmp", "summer-holidays-maze-2.bmp"})
            ASSERT_TRUE(theMaze.saveFile(path(name).toStdString()));
        QFile book(path("迷路の本.pdf"));
        ASSERT_TRUE(book.open(QIODevice::WriteOnly));
        book.write("%PDF-1.4\n");
    }
};

TEST_F(FileDialogs, OpenWithEveryColumnShownWhole)
{
    // The folder and the files its filter lets through. Open runs on the roads
    // alone; the picture and the PDF need the finished maze.
    struct Case {
        const char *name;
        bool needsMaze;
        std::function<void()> command;
        int listed;
        std::vector<Step> before;
    };
    const Case cases[] = {
        {"open", false, [this] { form->openMaze(); }, 3, {}},
        {"save as", true, [this] { form->saveOtherName(); }, 3, {}},
        {"picture with the answer", true, [this] { form->saveImage2(); }, 3, {}},
        {"PDF", true, [this] { form->savePdf(); }, 2, {acceptPaper()}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsMaze && theMaze.state != msDone)
            finishMaze(true);
        Fit fit;
        std::vector<Step> steps = c.before;
        steps.push_back(measure(folder.path(), c.listed, &fit));
        ModalScript::run(c.command, steps);
        EXPECT_EQ(c.listed, fit.rows);
        EXPECT_EQ(QStringList(), fit.cut);
        // Larger than Qt's own first size (about 640 x 410), yet on the screen.
        EXPECT_GT(fit.size.width(), 640);
        EXPECT_GT(fit.size.height(), 410);
        EXPECT_LE(fit.size.width(), fit.area.width());
        EXPECT_LE(fit.size.height(), fit.area.height());
    }
}

} // namespace
