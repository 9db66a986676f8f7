#include "app/recoveryfile.h"

#include "boards/edithistory.h"
#include "mainwindow/form.h"
#include "mazelimits.h"
#include "dialogs/questionbox.h"
#include "tavolix.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <algorithm>

namespace {
std::string utf8(const QString &path)
{
    return path.toUtf8().toStdString();
}
}

RecoveryFile::RecoveryFile(TmainForm *form, EditHistory *history) : QObject(form), form(form), history(history)
{
    timer.setSingleShot(true);
    timer.setInterval(delayMs);
    connect(&timer, &QTimer::timeout, this, &RecoveryFile::write);
    if (!QDir().mkpath(folder()))
        return;
    lock = std::make_unique<QLockFile>(folder() + QStringLiteral("/recovery.lock"));
    // A lock whose program no longer runs is taken over at once, however new.
    lock->setStaleLockTime(0);
    held = lock->tryLock(0);
    if (!held)
        return;
    connect(&history->stack(), &QUndoStack::indexChanged, this, &RecoveryFile::changed);
    connect(history, &EditHistory::savedChanged, this, &RecoveryFile::changed);
}

RecoveryFile::~RecoveryFile()
{
    if (held)
        remove();
}

QString RecoveryFile::folder()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/tavolix");
}

QString RecoveryFile::roadsPath() const
{
    return folder() + QStringLiteral("/recovery.bmp");
}

QString RecoveryFile::notesPath() const
{
    return folder() + QStringLiteral("/recovery.ini");
}

void RecoveryFile::changed()
{
    if (theMaze.saved) {
        timer.stop();
        remove();
    } else if (!timer.isActive()) {
        // Changes within the second go out together: at most one write a second.
        timer.start();
    }
}

void RecoveryFile::write()
{
    if (theMaze.saved)
        return remove();
    // Never in the middle of growing or searching: the grid is not roads then.
    if (theMaze.state == msGrow || theMaze.state == msSolve)
        return timer.start();
    {
        QSettings notes(notesPath(), QSettings::IniFormat);
        notes.setValue(QStringLiteral("width"), theMaze.width);
        notes.setValue(QStringLiteral("height"), theMaze.height);
        notes.setValue(QStringLiteral("fileName"), form->fileName);
        notes.setValue(QStringLiteral("straightness"), theMaze.straightness);
        notes.setValue(QStringLiteral("wallStop"), theMaze.wallStop);
    }
    // The copy is no save of the user's: the roads stay unsaved.
    theMaze.saveFile(utf8(roadsPath()));
}

void RecoveryFile::remove()
{
    QFile::remove(roadsPath());
    QFile::remove(notesPath());
}

void RecoveryFile::offer()
{
    if (!held || !QFile::exists(roadsPath()))
        return;
    if (!QuestionBox::askYesNo(form, QStringLiteral("前回保存されなかった道があります。復元しますか？"))) {
        remove();
        return;
    }
    if (!theMaze.loadFile(utf8(roadsPath())))
        return;
    const QSettings notes(notesPath(), QSettings::IniFormat);
    form->fileName = notes.value(QStringLiteral("fileName")).toString();
    theMaze.straightness = std::clamp(notes.value(QStringLiteral("straightness"), theMaze.straightness).toInt(),
                                      mazeLimits::minStraightness, mazeLimits::maxStraightness);
    theMaze.wallStop = std::clamp(notes.value(QStringLiteral("wallStop"), theMaze.wallStop).toInt(),
                                  mazeLimits::minWallStop, mazeLimits::maxWallStop);
    history->restart();
    history->markUnsaved();
}
