#include "mediainfo/MediaInfo.h"

#include "common/Paths.h"

#include <QFile>

namespace tonvik {

void MediaInfo::GetMP3Info(const QString& path)
{
    IDTag = IDTagT{};
    if (path.isEmpty() || !FileExists(path))
        return;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return; // locked or unreadable: as if missing
    const Mp3Read r = ReadMp3Info(f);
    f.close();
    if (!r.read)
        return;
    emit mpegInfo(r.bitRate, r.freq, r.mode);
    if (r.hasTag)
        IDTag = r.tag;
}

} // namespace tonvik
