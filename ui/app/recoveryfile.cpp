// SPDX-License-Identifier: MIT
#include "app/recoveryfile.h"

#include "app/recoveryplace.h"
#include "app/statefolder.h"
#include "boards/edithistory.h"
#include "dialogs/questionbox.h"
#include "fileerror.h"
#include "mainwindow/form.h"
#include "mazelimits.h"
#include "tavolix.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QUndoStack>

#include <algorithm>

namespace {
std::string utf8(const QString &path)
{
    return path.toUtf8().toStdString();
}

// A copy of a hex, triangle or circle grid is its maze document, JSON.
bool isDocument(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(256).trimmed().startsWith('{');
}

// Under the question: whose roads they were and when they were copied.
QString describe(const RecoveryPlace &place)
{
    QString name;
    if (StateFolder::isRegularFile(place.notesPath()))
        name = QFileInfo(QSettings(place.notesPath(), QSettings::IniFormat).value(QStringLiteral("fileName")).toString())
                   .fileName();
    const QDateTime when = QFileInfo(place.roadsPath()).lastModified();
    const QString copied = when.isValid() ? when.toString(QStringLiteral("yyyy/MM/dd HH:mm")) : QStringLiteral("?");
    return (name.isEmpty() ? RecoveryFile::tr("名前のない道、%1 のコピー").arg(copied)
                           : RecoveryFile::tr("%1 の道、%2 のコピー").arg(name, copied));
}
}

RecoveryFile::RecoveryFile(TmainForm *form, EditHistory *history, int intervalMs)
    : QObject(form), form(form), history(history)
{
    timer.setSingleShot(true);
    timer.setInterval(intervalMs);
    connect(&timer, &QTimer::timeout, this, &RecoveryFile::write);
    dir = StateFolder::path(dirProblem);
    QString why;
    if (!takePlace(true, why))
        tell(why);
    // Also without a place: the next change tries again, and says why it fails.
    connect(&history->stack(), &QUndoStack::indexChanged, this, &RecoveryFile::changed);
    connect(history, &EditHistory::savedChanged, this, &RecoveryFile::changed);
    // Told before each piece is drawn, while the roads may still count as
    // saved: the write a second later finds out.
    connect(history, &EditHistory::strokeDrawing, this, [this] {
        if (!timer.isActive())
            timer.start();
    });
    connect(form, &TmainForm::optionsChanged, this, &RecoveryFile::changed);
}

RecoveryFile::~RecoveryFile()
{
    remove();
}

QString RecoveryFile::folder()
{
    QString why;
    return StateFolder::path(why);
}

QString RecoveryFile::roadsPath() const
{
    return own ? own->roadsPath() : QString();
}

QString RecoveryFile::notesPath() const
{
    return own ? own->notesPath() : QString();
}

bool RecoveryFile::takePlace(bool collect, QString &why)
{
    if (dir.isEmpty()) {
        why = dirProblem;
        return false;
    }
    if (!StateFolder::make(dir, why))
        return false;
    bool refused = false;
    for (int n = 1; n <= placeCount && !refused; ++n) {
        auto place = std::make_unique<RecoveryPlace>(dir, n);
        const bool roads = place->hasRoads();
        // Roads are somebody's: only the start looks at them, to offer them.
        if ((roads && !collect) || (own && !roads))
            continue;
        const RecoveryPlace::Taking taking = place->take();
        refused = taking == RecoveryPlace::Taking::refused;
        if (taking != RecoveryPlace::Taking::taken)
            continue;
        if (roads) {
            orphans.push_back(std::move(place));
        } else {
            // Notes without roads are what a kill between two removals leaves.
            place->removeFiles();
            own = std::move(place);
        }
    }
    if (own)
        return true;
    if (StateFolder::canCreateIn(dir, why))
        why = refused ? QStringLiteral("no lock file can be made in %1").arg(dir)
                      : QStringLiteral("all %1 places in %2 are in use").arg(placeCount).arg(dir);
    return false;
}

void RecoveryFile::offer()
{
    std::vector<std::unique_ptr<RecoveryPlace>> waiting;
    waiting.swap(orphans);
    for (auto &place : waiting) {
        if (offerOne(std::move(place)))
            break;
    }
    // Those not asked let go of here and wait for the next start.
}

bool RecoveryFile::offerOne(std::unique_ptr<RecoveryPlace> place)
{
    switch (QuestionBox::askYesNoLater(form, tr("前回保存されなかった道があります。復元しますか？"),
                                       describe(*place))) {
    case QuestionBox::Answer::later:
        return false;
    case QuestionBox::Answer::no:
        place->removeFiles();
        return false;
    case QuestionBox::Answer::yes:
        break;
    }
    const QString roads = place->roadsPath();
    QString why;
    if (!StateFolder::isRegularFile(roads))
        why = QStringLiteral("not a regular file");
    else if (isDocument(roads)) {
        std::string reason;
        if (!form->loadGridDocument(roads, reason))
            why = QString::fromStdString(reason);
    } else if (!theMaze.loadFile(utf8(roads)))
        why = QString::fromStdString(FileError::text());
    if (!why.isEmpty()) {
        // As a failed open: a grid the load had cleared starts a new history.
        if (theMaze.saved)
            history->restart();
        // Set aside, not removed: someone may still rescue it.
        const QString aside = place->setAside();
        form->setStatusText(TmainForm::failureText(tr("復元用のコピーを読み込めません: "), roads,
                                                   utf8(why)) +
                            (aside.isEmpty() ? QString()
                                             : tr("。%1 として残しました").arg(QFileInfo(aside).fileName())));
        return false;
    }
    if (StateFolder::isRegularFile(place->notesPath())) {
        const QSettings notes(place->notesPath(), QSettings::IniFormat);
        form->fileName = notes.value(QStringLiteral("fileName")).toString();
        theMaze.straightness = std::clamp(notes.value(QStringLiteral("straightness"), theMaze.straightness).toInt(),
                                          mazeLimits::minStraightness, mazeLimits::maxStraightness);
        theMaze.wallStop = std::clamp(notes.value(QStringLiteral("wallStop"), theMaze.wallStop).toInt(),
                                      mazeLimits::minWallStop, mazeLimits::maxWallStop);
    }
    // The place is this program's from now on: its copy stays until the roads are saved.
    if (own)
        own->removeFiles();
    own = std::move(place);
    history->restart();
    history->markUnsaved();
    const QString name = QFileInfo(form->fileName).fileName();
    form->setStatusText(tr("復元しました: ") + (name.isEmpty() ? tr("名前のない道") : name));
    return true;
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
    QString why;
    if (!writeCopy(why)) {
        tell(why);
        // Tried again a second later, for as long as the roads stay unsaved.
        timer.start();
        return;
    }
    tell(QString());
}

bool RecoveryFile::writeCopy(QString &why)
{
    if (!own && !takePlace(false, why))
        return false;
    // The folder may have gone, or something else taken its name, since the start.
    if (!StateFolder::make(dir, why))
        return false;
    const QString roads = own->roadsPath(), notesPath = own->notesPath();
    if (!StateFolder::clearForWriting(roads, why) || !StateFolder::clearForWriting(notesPath, why))
        return false;
    // The copy is no save of the user's: the roads stay unsaved. The hex,
    // triangle and circle grids are copied as their maze document.
    if (form->grid.active()) {
        std::string reason;
        if (!form->grid.save(utf8(roads), reason)) {
            why = QString::fromStdString(reason);
            return false;
        }
    } else if (!theMaze.saveFile(utf8(roads))) {
        why = QString::fromStdString(FileError::text());
        return false;
    }
    QSettings notes(notesPath, QSettings::IniFormat);
    notes.setValue(QStringLiteral("width"), theMaze.width);
    notes.setValue(QStringLiteral("height"), theMaze.height);
    notes.setValue(QStringLiteral("fileName"), form->fileName);
    notes.setValue(QStringLiteral("straightness"), theMaze.straightness);
    notes.setValue(QStringLiteral("wallStop"), theMaze.wallStop);
    notes.sync();
    if (notes.status() != QSettings::NoError) {
        why = QStringLiteral("cannot write %1").arg(notesPath);
        return false;
    }
    return true;
}

void RecoveryFile::remove()
{
    if (own)
        own->removeFiles();
}

void RecoveryFile::tell(const QString &why)
{
    form->setLastingNotice(why.isEmpty() ? QString() : tr("復元用のコピーを保存できません: ") + why);
}
