/*
 * Moves a short newest-first list of paths between memory and numbered settings entries; adding a
 * path changes memory only, so a save must follow for it to persist.
 */
#include "frontend/app/recent_file_list.h"

#include <QFileInfo>
#include <QSettings>

namespace wysk {

namespace {

const QString kSection = QStringLiteral("Recent File List");

QString entryName(int index) {
    return QStringLiteral("File%1").arg(index + 1);
}

} // namespace

void RecentFileList::load(QSettings& settings) {
    files_.clear();
    settings.beginGroup(kSection);
    // Gaps close up: with only File1 and File3 set, File3's path loads as the second entry.
    for (int k = 0; k < kSize; ++k) {
        const QString file = settings.value(entryName(k)).toString();
        if (!file.isEmpty()) {
            files_.append(file);
        }
    }
    settings.endGroup();
}

void RecentFileList::save(QSettings& settings) const {
    settings.beginGroup(kSection);
    for (int k = 0; k < kSize; ++k) {
        if (k < files_.size()) {
            settings.setValue(entryName(k), files_[k]);
        } else {
            settings.remove(entryName(k));
        }
    }
    settings.endGroup();
}

bool RecentFileList::add(const QString& path) {
    const QString file = QFileInfo(path).absoluteFilePath();
    if (!files_.isEmpty() && files_.front() == file) {
        return false;
    }
    // From a, b, c, d, adding c gives c, a, b, d; adding e instead drops d.
    files_.removeAll(file);
    files_.prepend(file);
    while (files_.size() > kSize) {
        files_.removeLast();
    }
    return true;
}

} // namespace wysk
