#pragma once

#include <QHash>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <QRgb>
#include <QString>

#include <array>
#include <cstdint>

namespace tonvik {
class Canvases;
class Face;
class SkinParser;
struct SkinRecord;

// A colour as the skin file gives it: red, green and blue folded into one
// number the way the file's writer did, each part taken modulo 256.
QRgb recordColour(int32_t r, int32_t g, int32_t b);

// What each record letter of a skin file does to the face, for one load: the
// records are applied one at a time, and the picture work they ask for is done
// once, by finish(), after the last.
class SkinRecordTable {
public:
    SkinRecordTable(Face& face, Canvases& canvas, SkinParser& parser, const QString& skinDir);
    void apply(const SkinRecord& r);
    // Label families, knob pictures and the outlines of the last O and G records.
    void finish();
    // A record named an element the face does not have; missing() lists their keys.
    bool failed() const { return m_errorFlag; }
    const QString& missing() const { return m_missing; }

    // The family a label shows for a font name: the name when the system can
    // show it, else "Arial".
    static QString labelFamily(const QString& name);

private:
    void report(const QString& key);
    bool placeable(const SkinRecord& r, int last);

    Face& m_face;
    Canvases& m_canvas;
    SkinParser& m_parser;
    const QString m_skinDir;
    bool m_errorFlag = false;
    QString m_missing;
    // Only the last O record and the last S record of each slider count, each
    // with the picture current at its place in the file. Done per record, a
    // file of repeated records would keep the load busy for minutes.
    QImage m_shapePic;
    int32_t m_shapeKey = 0;
    bool m_shapeAsked = false;
    // The outline of the last G record, applied after an O outline.
    QRegion m_fileShape;
    bool m_fileShapeAsked = false;
    struct KnobCut {
        QImage from;
        QRect rect;
        bool pending = false;
    };
    std::array<KnobCut, 6> m_knobCut;
    // Asking the font system for a family takes a fraction of a millisecond:
    // done once per label, not once per L record.
    std::array<bool, 51> m_fontPending{};
    // R file names already looked up in this load: a name missing in the
    // expected case means a listing of its folder, which a file of repeated R
    // records must not ask for again and again.
    QHash<QString, QString> m_canvasFiles;
};

} // namespace tonvik
