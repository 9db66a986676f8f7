// SPDX-License-Identifier: MIT
#pragma once
#include <QLockFile>
#include <QString>

#include <memory>

// One numbered place for a recovery copy in the state folder: a lock that
// tells whether the program that owns the place still runs, the roads as a
// maze file and the notes beside them. Place 1 is recovery.lock,
// recovery.bmp and recovery.ini; place n is recovery-n.lock and so on.
class RecoveryPlace {
public:
    RecoveryPlace(const QString &folder, int number);
    ~RecoveryPlace();
    RecoveryPlace(const RecoveryPlace &) = delete;
    RecoveryPlace &operator=(const RecoveryPlace &) = delete;

    enum class Taking {
        taken,   // this program holds the place now
        busy,    // a running program holds it, or its lock cannot be checked
        refused, // the folder takes no lock file (it is not writable)
    };
    // A lock whose program no longer runs on this machine is taken over at
    // once, however new. One that cannot be read (empty, damaged, a folder,
    // written on another machine) is never taken over: the place is busy.
    Taking take();
    // Lets the place go; its files stay.
    void release();

    int number() const { return n; }
    QString roadsPath() const { return base + QStringLiteral(".bmp"); }
    QString notesPath() const { return base + QStringLiteral(".ini"); }
    // Whether anything is at the roads' path, a link or a folder included.
    bool hasRoads() const;
    // Removes the roads and the notes (links themselves, never their targets).
    void removeFiles() const;
    // Renames the roads and the notes out of the places' names, so that no
    // program offers or writes over them again; the new name of the roads.
    QString setAside() const;

private:
    QString folder;
    int n;
    QString base;
    std::unique_ptr<QLockFile> lock;
};
