// SPDX-License-Identifier: MIT
// tavolix-batch drawing an SVG shape through the renderer beside it, within
// the renderer's budget; run as a process, as a script would.
#include "batchtool.h"
#include "slowsvg.h"

#include <QElapsedTimer>
#include <QFile>

namespace {

TEST_F(BatchTool, AnSvgShapeIsDrawnWithinItsBudgetByTheRendererBesideTheTool)
{
    // Before the renderer process the slow picture drew for 12 s or more and the
    // maze was made. A copy of the tool with no renderer beside it refuses
    // SVG shapes instead of drawing them itself.
    QFile slow(at("slow.svg"));
    ASSERT_TRUE(slow.open(QIODevice::WriteOnly));
    slow.write(crossingPathSvg(20000));
    slow.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir("alone"));
    ASSERT_TRUE(QFile::copy(TAVOLIX_BATCH, at("alone/tavolix-batch")));
    const QString alone = QDir(at("alone")).absolutePath();
    struct Case {
        const char *name;
        QString tool;
        std::string message;
    };
    const Case cases[] = {
        {"slow", TAVOLIX_BATCH, "cannot read slow.svg: the SVG picture was not drawn within 3 s"},
        {"no renderer", at("alone/tavolix-batch"),
         "cannot read slow.svg: the SVG renderer is not installed (looked for " + alone.toStdString() +
             "/tavolix-svgrender, " + QDir::cleanPath(alone + "/../libexec/tavolix").toStdString() +
             "/tavolix-svgrender)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QElapsedTimer clock;
        clock.start();
        const Result r = runProcess(c.tool, {"--size", "400x400", "--shape", "slow.svg", "--maze", "m.bmp"}, dir.path());
        // The 3 s of the budget and a generous margin for a busy machine.
        EXPECT_LT(clock.elapsed(), 10000);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "tavolix-batch: " + c.message + "\n");
        EXPECT_FALSE(QFile::exists(at("m.bmp")));
    }
}

} // namespace
