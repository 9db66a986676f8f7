// SPDX-License-Identifier: MIT
// The application object: an exception that escapes an event handler is shown
// in the error box and the event loop goes on. Its own main, because the
// application object under test must be the one QApplication of the process.
#include "allocationfailure.h"
#include "app/tavolixapp.h"
#include "lockfiles.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

#include <sys/time.h>

namespace {
// What the error box showed, read by a person-like timer that presses OK.
struct SeenBox {
    QString title, text;
    bool critical = false;
    QStringList buttons;
    int count = 0;
};

void answerNextBox(SeenBox &seen)
{
    QTimer::singleShot(0, [&seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, box);
        ++seen.count;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.critical = box->icon() == QMessageBox::Critical;
        for (QAbstractButton *b : box->buttons())
            seen.buttons << b->text();
        box->button(QMessageBox::Ok)->click();
    });
}

// An object whose every event of one kind runs an action.
class Thrower : public QObject {
public:
    std::function<void()> action;
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User) {
            action();
            return true;
        }
        return QObject::event(e);
    }
};
}

TEST(TavolixAppTest, ExceptionFromAnEventShowsTheErrorBox)
{
    const struct {
        const char *name;
        std::function<void()> thrower;
        const char *text;
    } cases[] = {
        {"allocation failure", [] { throw AllocationFailure(); }, "メモリ割り当てに失敗"},
        {"out of memory", [] { throw std::bad_alloc(); }, "std::bad_alloc"},
        {"not a std::exception", [] { throw 42; }, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Thrower target;
        target.action = c.thrower;
        SeenBox seen;
        answerNextBox(seen);
        QEvent event(QEvent::User);
        EXPECT_FALSE(QApplication::sendEvent(&target, &event));
        EXPECT_EQ(1, seen.count);
        EXPECT_EQ(QStringLiteral("Tavolix"), seen.title);
        EXPECT_EQ(QString::fromUtf8(c.text), seen.text);
        EXPECT_TRUE(seen.critical);
        EXPECT_EQ(QStringList{QStringLiteral("OK")}, seen.buttons);
    }
}

TEST(TavolixAppTest, TheEventLoopGoesOnAfterTheErrorBox)
{
    // A window stays open, as the main window does in the program.
    QWidget window;
    window.show();
    SeenBox seen;
    bool laterEventRan = false;
    QTimer::singleShot(0, [&seen] {
        answerNextBox(seen);
        throw AllocationFailure();
    });
    QTimer::singleShot(50, [&laterEventRan] {
        laterEventRan = true;
        QApplication::quit();
    });
    EXPECT_EQ(0, QApplication::exec());
    EXPECT_EQ(1, seen.count);
    EXPECT_EQ(QStringLiteral("メモリ割り当てに失敗"), seen.text);
    EXPECT_TRUE(laterEventRan);
}

// The application watches its dialogs: the window active before one is active after it.
TEST(TavolixAppTest, TheWindowActiveBeforeTheErrorBoxIsActiveAfterIt)
{
    QWidget first, second;
    first.show();
    second.show();
    first.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&first));
    SeenBox seen;
    answerNextBox(seen);
    TavolixApp::showError(QStringLiteral("x"));
    EXPECT_EQ(1, seen.count);
    EXPECT_TRUE(QTest::qWaitFor([&first] { return QApplication::activeWindow() == &first; }, 1000));
}

TEST(TavolixAppTest, TitleAndFontStandIns)
{
    EXPECT_EQ(QStringLiteral("Tavolix"), QApplication::applicationName());
    // Qt keeps the names in lower case.
    EXPECT_EQ((QStringList{QStringLiteral("ipapgothic"), QStringLiteral("noto sans cjk jp")}),
              QFont::substitutes(QStringLiteral("ＭＳ Ｐゴシック")));
}

TEST(TavolixAppTest, TheWindowIconIsTheMazeCompiledIn)
{
    const QIcon icon = QApplication::windowIcon();
    EXPECT_EQ((QList<QSize>{QSize(48, 48), QSize(128, 128), QSize(256, 256)}), icon.availableSizes());
    for (const int size : {48, 128, 256}) {
        SCOPED_TRACE(size);
        const QImage picture = icon.pixmap(size).toImage();
        ASSERT_EQ(QSize(size, size), picture.size());
        // The drawing rendered: black walls and the red answer, on light paper.
        int walls = 0, answer = 0, paper = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QColor c = picture.pixelColor(x, y);
                walls += c.alpha() == 255 && c.red() < 60 && c.green() < 60 && c.blue() < 60;
                answer += c.alpha() == 255 && c.red() > 180 && c.green() < 80 && c.blue() < 80;
                paper += c.alpha() == 255 && c.red() > 240 && c.green() > 240 && c.blue() > 230;
            }
        EXPECT_GT(walls, size * size / 20);
        EXPECT_GT(answer, size * size / 40);
        EXPECT_GT(paper, size * size / 4);
    }
    EXPECT_EQ(QStringLiteral("io.github.tavolix.Tavolix"), QGuiApplication::desktopFileName());
}

TEST(TavolixAppTest, QtSettingsStayOutOfTheUsersFolderAndQtSpeaksJapanese)
{
    // What a file dialog remembers must not outlive the run.
    QSettings qtProject(QSettings::UserScope, QStringLiteral("QtProject"));
    const QString home = QDir::homePath();
    EXPECT_FALSE(qtProject.fileName().startsWith(home)) << qtProject.fileName().toStdString();
    // Qt's own buttons (the file dialogs' Cancel) come in Japanese.
    EXPECT_EQ(QStringLiteral("キャンセル"), QCoreApplication::translate("QPlatformTheme", "Cancel"));
}

namespace {
// A temporary folder of the test's own, with the settings folders that other
// runs left in it before the application started.
QString temp;
struct LeftOver {
    const char *name;
    bool removed;
};
const LeftOver leftOvers[] = {
    {"tavolix-settings-ended", true},      // its run has ended
    {"tavolix-settings-nolock", true},     // an hour old, no lock: its run was killed before it made one
    {"tavolix-settings-running", false},   // its run goes on
    {"tavolix-settings-damaged", false},   // its lock cannot be checked
    {"tavolix-settings-young", false},     // a moment old, its lock perhaps still to come
    {"tavolix-other", false},              // not ours
};

void leaveSettingsFolders()
{
    char pattern[] = "/tmp/tavolixapp_check-XXXXXX";
    temp = QString::fromLocal8Bit(::mkdtemp(pattern));
    qputenv("TMPDIR", temp.toLocal8Bit());
    const QByteArray locks[] = {lockOf(endedProcess()), QByteArray(), lockOf(QCoreApplication::applicationPid()),
                                QByteArray(""), QByteArray(), QByteArray()};
    for (std::size_t i = 0; i < std::size(leftOvers); ++i) {
        const QString folder = temp + QLatin1Char('/') + QLatin1String(leftOvers[i].name);
        QDir().mkpath(folder + QStringLiteral("/QtProject"));
        writeBytes(folder + QStringLiteral("/QtProject.conf"), "[FileDialog]\n");
        if (!locks[i].isNull())
            writeBytes(folder + QStringLiteral("/owner.lock"), locks[i]);
    }
    const timeval anHourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ::utimes((temp + QStringLiteral("/tavolix-settings-nolock")).toLocal8Bit().constData(), anHourAgo);
}
}

// The folders of the runs that are gone go at the next start; the rest stay.
TEST(TavolixAppTest, SettingsFoldersOfEndedRunsAreRemovedAtStart)
{
    for (const LeftOver &left : leftOvers) {
        SCOPED_TRACE(left.name);
        EXPECT_EQ(!left.removed, QFileInfo::exists(temp + QLatin1Char('/') + QLatin1String(left.name)));
    }
    // This run's own, with its lock.
    const QStringList own = QDir(temp).entryList({QStringLiteral("tavolix-settings-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_EQ(4, own.size()) << own.join(' ').toStdString();
    QSettings qtProject(QSettings::UserScope, QStringLiteral("QtProject"));
    EXPECT_TRUE(qtProject.fileName().startsWith(temp + QStringLiteral("/tavolix-settings-")))
        << qtProject.fileName().toStdString();
    const QString ownFolder = QFileInfo(qtProject.fileName()).path();
    EXPECT_TRUE(QFileInfo::exists(ownFolder + QStringLiteral("/owner.lock")));
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    leaveSettingsFolders();
    int failed = 0;
    {
        UiLanguage japanese;
        japanese.load(UiLanguage::source());
        TavolixApp app(argc, argv, japanese);
        ::testing::InitGoogleTest(&argc, argv);
        failed = RUN_ALL_TESTS();
    }
    QDir(temp).removeRecursively();
    return failed;
}
