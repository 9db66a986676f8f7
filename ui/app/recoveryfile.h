// SPDX-License-Identifier: MIT
#pragma once
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

class EditHistory;
class RecoveryPlace;
class TmainForm;

// Roads that are not saved are copied into the user's state folder
// (StateFolder), so that a crash, a kill or a power cut does not lose an hour
// of drawing. The copy is a maze file, written atomically a second after a
// change while the roads count as unsaved (never more than once a second,
// never while a maze grows), a long drag included while it goes on, with the
// grid size, the file name and the generation options in notes beside it; a
// change of the options alone is copied too. The second is the interval the
// constructor takes unless given another. The files go once the roads
// count as saved again, and at a normal exit.
//
// Every running program keeps a copy: each takes the first free numbered
// place of the folder (RecoveryPlace), and a lock it cannot check is left
// alone without keeping it from a place of its own. When no copy can be
// written the main window's status line says why, until one is.
//
// At start every place whose program no longer runs is offered, one
// question each: はい restores its roads (as unsaved roads, with their file
// name and options, and the place becomes this program's), いいえ removes
// them, 後で (Esc, the close box) keeps them for the next start. Once roads
// are restored the other places wait for the next start.
class RecoveryFile : public QObject {
    Q_OBJECT
public:
    // The time from a change to its copy, and between two copies.
    static constexpr int delayMs = 1000;
    // Programs that may keep a copy at the same time.
    static constexpr int placeCount = 64;

    RecoveryFile(TmainForm *form, EditHistory *history, int intervalMs = delayMs);
    ~RecoveryFile() override;

    // The state folder, or an empty text when the environment names none.
    static QString folder();
    // The files of the place this program keeps; empty when it keeps none.
    QString roadsPath() const;
    QString notesPath() const;
    // Whether this program holds a place for its copy.
    bool keeps() const { return own != nullptr; }

    // At start: the roads left by programs that no longer run, one question each.
    void offer();

private:
    // Takes the first free place; the places with roads whose program is
    // gone are held in `orphans` when `collect`, else left alone.
    bool takePlace(bool collect, QString &why);
    // One orphan's question and its answer; true when its roads came back.
    bool offerOne(std::unique_ptr<RecoveryPlace> place);
    void changed();
    void write();
    bool writeCopy(QString &why);
    void remove();
    // The lasting notice in the status line; an empty reason clears it.
    void tell(const QString &why);

    TmainForm *form;
    EditHistory *history;
    QString dir;
    QString dirProblem; // why the environment names no folder
    std::unique_ptr<RecoveryPlace> own;
    std::vector<std::unique_ptr<RecoveryPlace>> orphans;
    QTimer timer;
};
