#include "platform/GstFileCheck.h"

#include "platform/GstMediaEngine.h"

#include "common/FileNames.h"

#include <QFile>
#include <QFileInfo>

#include <gst/base/gsttypefindhelper.h>
#include <gst/gst.h>

namespace tonvik {

namespace {

// Enough for the type finders of the usual audio formats; a larger file they
// cannot tell from this much is left to the pipeline.
constexpr qint64 kLookBytes = 64 * 1024;

bool anyElementTakes(const GstCaps* caps)
{
    GList* all = gst_element_factory_list_get_elements(GST_ELEMENT_FACTORY_TYPE_DECODABLE, GST_RANK_MARGINAL);
    GList* taking = gst_element_factory_list_filter(all, caps, GST_PAD_SINK, FALSE);
    const bool any = taking != nullptr;
    gst_plugin_feature_list_free(taking);
    gst_plugin_feature_list_free(all);
    return any;
}

} // namespace

bool GstFileCheck::playable(const QString& path)
{
    QFile f(path);
    if (!openFile(f, path, QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(kLookBytes);
    if (head.isEmpty())
        return false;
    initGstOnce();
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toUtf8();
    GstCaps* caps = gst_type_find_helper_for_data_with_extension(
        nullptr, reinterpret_cast<const guint8*>(head.constData()), gsize(head.size()),
        suffix.isEmpty() ? nullptr : suffix.constData(), nullptr);
    if (!caps)
        return head.size() == kLookBytes && !f.atEnd(); // not the whole file: the pipeline reads on
    const bool ok = anyElementTakes(caps);
    gst_caps_unref(caps);
    return ok;
}

} // namespace tonvik
