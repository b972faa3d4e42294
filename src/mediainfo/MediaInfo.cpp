#include "mediainfo/MediaInfo.h"

#include "app/Core.h"

namespace tonvik {

void MediaInfo::GetMP3Info() {}

void MediaInfo::ClearInf()
{
    c.face.setLabel(1, QStringLiteral(":"));
    for (int n : {4, 10, 11, 12, 13})
        c.face.setLabel(n, QString());
    c.face.iSlider[1].visible = false;
    c.face.notify(Face::Part::Slider, 1);
}

} // namespace tonvik
