#pragma once
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class EditHistory;
class TmainForm;

// Roads that are not saved are kept in the user's state folder
// ($XDG_STATE_HOME/tavolix, else ~/.local/state/tavolix), so that a crash, a
// kill or a power cut does not lose an hour of drawing. The roads go there as
// a maze file, written atomically a second after a change while they count as
// unsaved (never more than once a second, never while a maze grows), with the
// grid size, the file name and the generation options beside them. The files
// go once the roads count as saved again, and at a normal exit.
//
// A lock file beside them tells whether the program that wrote them still
// runs: the first program to start keeps the recovery file; a second one
// running at the same time keeps none and never touches the first one's.
class RecoveryFile : public QObject {
    Q_OBJECT
public:
    static constexpr int delayMs = 1000;

    RecoveryFile(TmainForm *form, EditHistory *history);
    ~RecoveryFile() override;

    static QString folder();
    QString roadsPath() const;
    QString notesPath() const;
    // Whether this program keeps the recovery file (it holds the lock).
    bool keeps() const { return held; }

    // At start: roads left by a program that no longer runs lead to the
    // question; Yes loads them as unsaved roads with their file name and
    // options, No removes them.
    void offer();

private:
    void changed();
    void write();
    void remove();

    TmainForm *form;
    EditHistory *history;
    std::unique_ptr<QLockFile> lock;
    bool held = false;
    QTimer timer;
};
