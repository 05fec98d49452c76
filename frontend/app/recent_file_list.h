#pragma once
// The recent-file list of the profile settings: the last four project files
// opened or saved, newest first, kept in the section "Recent File List" as
// File1 .. File4. The menus show no recent-file items; the list is kept so
// that the profile stays as users of the program know it.

#include <QString>
#include <QStringList>

class QSettings;

namespace wysk {

class RecentFileList {
public:
    static constexpr int kSize = 4;

    // Reads the entries from settings; empty entries are skipped.
    void load(QSettings& settings);
    // Writes File1 .. File4, removing the entries the list has no file for.
    void save(QSettings& settings) const;
    // path becomes the newest entry (as an absolute path); an entry already
    // listed moves to the front, and the oldest beyond four falls off.
    // False when path was the newest entry already.
    bool add(const QString& path);

    const QStringList& files() const { return files_; }

private:
    QStringList files_;
};

} // namespace wysk
