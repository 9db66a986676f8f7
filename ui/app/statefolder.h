// SPDX-License-Identifier: MIT
#pragma once
#include <QString>

// The program's private folder for what outlives a run: $XDG_STATE_HOME/tavolix,
// else $HOME/.local/state/tavolix. It is a real folder of the user's own with
// mode 0700, and nothing in it is reached through a link: a link is never
// followed when a file there is read or written.
//
// Every failure comes with its reason in English, as the file layer gives
// them, for the status line.
class StateFolder {
public:
    // The folder's path, or an empty text with the reason when there is none:
    // no HOME (QDir::homePath would give "/"), or a name that is not UTF-8
    // (decoded, it would name another folder, with U+FFFD in it).
    static QString path(QString &why);

    // Makes the folder and its missing parents with mode 0700, and makes sure
    // it is a folder owned by the user, not a link, readable by no one else.
    static bool make(const QString &folder, QString &why);

    // True when path is a regular file, not a link to one.
    static bool isRegularFile(const QString &path);
    // Makes way for a file to be written at path: anything there that is not
    // a regular file (a link above all, which a save would write through) is
    // removed. False with the reason when it cannot be.
    static bool clearForWriting(const QString &path, QString &why);
    // Whether a file can be made in the folder; the system's reason if not.
    static bool canCreateIn(const QString &folder, QString &why);
};
