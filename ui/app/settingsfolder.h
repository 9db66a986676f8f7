// SPDX-License-Identifier: MIT
#pragma once
#include <QLockFile>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// Where Qt's own dialogs (the file dialogs) keep their settings during a run:
// the program remembers nothing between runs, so they go to a temporary
// folder of the run's own instead of the user's Qt settings. A lock inside it
// tells whether its run still goes on: the folders that killed runs left
// behind are removed when the next run starts.
class SettingsFolder {
public:
    static constexpr const char *prefix = "tavolix-settings-";

    SettingsFolder();
    SettingsFolder(const SettingsFolder &) = delete;
    SettingsFolder &operator=(const SettingsFolder &) = delete;

    // Empty when no temporary folder could be made.
    QString path() const;
    // Removes this user's folders in `temp` whose run is gone.
    static void removeLeftOvers(const QString &temp, const QString &keep);

private:
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<QLockFile> owner;
};
