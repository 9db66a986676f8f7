// SPDX-License-Identifier: MIT
// 形 → 画像から形 as a person works it: a drawn outline filled, the choice to
// swap inside and outside in the file dialog, and a refused picture told in
// the window's language with nothing changed.
#include "../files/slowsvg.h"
#include "commandfixture.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTimer>

namespace {

class ShapePicture : public Commands {
protected:
    void SetUp() override
    {
        Commands::SetUp();
        theMaze.setSize(20, 20, false);
        form->resetBoard();
        form->drawBoard();
        // A black ring on white paper.
        QImage ring(200, 200, QImage::Format_RGB32);
        ring.fill(Qt::white);
        {
            QPainter p(&ring);
            p.setPen(QPen(Qt::black, 4));
            p.drawEllipse(QRectF(20, 20, 160, 160));
        }
        ASSERT_TRUE(ring.save(path("ring.png"), "PNG"));
    }
    // Sets the dialog's invert choice by clicking it when it is not as wanted,
    // then chooses `name`.
    Step chooseWith(bool invert, const char *name, QString *shownChoice)
    {
        const Step choose = chooseFile(folder.path(), QString::fromUtf8(name));
        return [=](QWidget *w) {
            auto *box = w->findChild<QCheckBox *>(QStringLiteral("shapeInvert"));
            ASSERT_NE(nullptr, box) << describe(w).toStdString();
            ASSERT_TRUE(box->isVisible());
            *shownChoice = box->text();
            if (box->isChecked() != invert)
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
            ASSERT_EQ(invert, box->isChecked());
            choose(w);
        };
    }
};

TEST_F(ShapePicture, AnOutlineIsFilledAndTheInvertChoiceSwapsInsideAndOut)
{
    QString shown;
    ModalScript::run([&] { form->HP->trigger(); }, {chooseWith(false, "ring.png", &shown)});
    EXPECT_EQ(QStringLiteral("形の内と外を入れ替える(&I)"), shown);
    EXPECT_EQ(QStringLiteral("画像から形を作りました: ") + path("ring.png"), form->statusText());
    EXPECT_FALSE(theMaze.isOutside(10, 10)) << "the middle of the ring is filled";
    EXPECT_TRUE(theMaze.isOutside(0, 0));

    ModalScript::run([&] { form->HP->trigger(); }, {chooseWith(true, "ring.png", &shown)});
    EXPECT_TRUE(theMaze.isOutside(10, 10));
    EXPECT_FALSE(theMaze.isOutside(0, 0)) << "the paper around the ring is inside";

    // Each picture was one step.
    form->U2->trigger();
    EXPECT_FALSE(theMaze.isOutside(10, 10));
}

TEST_F(ShapePicture, ARefusedPictureIsToldInTheWindowsLanguageAndChangesNothing)
{
    QImage photo(200, 200, QImage::Format_RGB32);
    photo.fill(Qt::white);
    QPainter(&photo).fillRect(40, 40, 120, 120, Qt::black);
    ASSERT_TRUE(photo.save(path("whole.jpg"), "JPEG"));
    QFile whole(path("whole.jpg")), cut(path("cut.jpg"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly) && cut.open(QIODevice::WriteOnly));
    cut.write(whole.readAll().chopped(300));
    cut.close();
    QImage white(50, 50, QImage::Format_RGB32);
    white.fill(Qt::white);
    ASSERT_TRUE(white.save(path("white.png"), "PNG"));

    struct Case {
        const char *file;
        bool invert;
        const char *reason;
    };
    const Case cases[] = {
        {"cut.jpg", false, "画像のデータが途中で終わっています (ファイルが欠けています)"},
        {"white.png", false, "画像に半マス以上の暗い部分がありません"},
    };
    QString shown;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        ModalScript::run([&] { form->HP->trigger(); }, {chooseWith(c.invert, c.file, &shown)});
        EXPECT_EQ(QStringLiteral("画像から形を作れません: %1 (%2)").arg(QString::fromUtf8(c.file), QString::fromUtf8(c.reason)),
                  form->statusText());
        EXPECT_EQ(400, theMaze.insideCount());
        EXPECT_FALSE(form->U2->isEnabled());
    }
}

// Counts the paint events of a widget while `counting` is set.
class PaintCount : public QObject {
public:
    bool counting = false;
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (counting && event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

TEST_F(ShapePicture, AnSvgPastItsTimeIsRefusedAndTheWindowPaintsWhileItWaits)
{
    // Before the renderer process the window froze for the 12 s or more this picture
    // takes to draw, and then took its shape.
    theMaze.setSize(400, 400, false);
    form->resetBoard();
    form->drawBoard();
    QFile slow(path("slow.svg"));
    ASSERT_TRUE(slow.open(QIODevice::WriteOnly));
    slow.write(crossingPathSvg(20000));
    slow.close();

    // Half a second into the wait the window is asked to paint.
    PaintCount count;
    form->installEventFilter(&count);
    bool returned = false;
    const Step choose = chooseFile(folder.path(), QStringLiteral("slow.svg"));
    QElapsedTimer clock;
    ModalScript::run([&] { form->HP->trigger(); returned = true; },
                     {[&](QWidget *w) {
                         choose(w);
                         clock.start();
                         QTimer::singleShot(500, form.get(), [&] {
                             count.counting = !returned;
                             form->update();
                         });
                     }});
    count.counting = false;
    form->removeEventFilter(&count);
    EXPECT_LT(clock.elapsed(), 10000) << "the 3 s of the budget and a generous margin";
    EXPECT_GT(count.paints, 0) << "the window painted while the picture was drawn";
    EXPECT_EQ(QStringLiteral("画像から形を作れません: slow.svg (SVG の描画が 3 秒で終わりませんでした)"), form->statusText());
    EXPECT_EQ(400 * 400, theMaze.insideCount());
}

} // namespace
