/*
 * Measures label text in the label's own font and shortens it to the label's width. shownLabelText
 * keeps fitting text untouched and otherwise relies on fitLabelText, which cuts between words.
 */
#include "skin/LabelFit.h"

#include <QFontMetricsF>
#include <QStringList>

namespace tonvik {

QFont labelFont(const LabelElement& e)
{
    QFont f(e.fontName);
    // Qt accepts only point sizes above 0, so others fall back to the default size.
    f.setPointSizeF(e.fontSize > 0 ? e.fontSize : 6.75);
    f.setBold(e.bold);
    f.setItalic(e.italic);
    f.setUnderline(e.underline);
    return f;
}

QString fitLabelText(const LabelElement& e, const QString& text)
{
    // Blanks are collapsed first, so the split below yields no empty words.
    QString plain = text.simplified();
    const qreal width = e.rect.width();
    if (width <= 0)
        return plain;
    const QFontMetricsF fm(labelFont(e));
    if (fm.horizontalAdvance(plain) <= width)
        return plain;
    const QString ellipsis(QChar(0x2026));
    const QStringList words = plain.split(u' ');
    QString best;
    QString kept;
    for (const QString& w : words) {
        kept = kept.isEmpty() ? w : kept + u' ' + w;
        QString shown = kept;
        // "reading:" shortened reads better as "reading…"
        while (!shown.isEmpty() && QStringLiteral(",;:.-").contains(shown.back()))
            shown.chop(1);
        shown += ellipsis;
        if (fm.horizontalAdvance(shown) > width)
            break;
        best = shown;
    }
    return best.isEmpty() ? ellipsis : best;
}

QString shownLabelText(const LabelElement& e, const QString& text)
{
    const qreal width = e.rect.width();
    const QFontMetricsF fm(labelFont(e));
    if (width <= 0 || fm.horizontalAdvance(text) <= width)
        return text;
    QString words = fitLabelText(e, text);
    // A single character means only the ellipsis was left, as the first word was too wide; that
    // word is then cut inside.
    if (words.size() > 1)
        return words;
    return fm.elidedText(text, Qt::ElideRight, width);
}

} // namespace tonvik
