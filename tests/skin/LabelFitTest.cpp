/*
 * Checks how text is shortened for a label: whole when it fits or the label has no width, else cut
 * after a word and ended with an ellipsis. Results are measured with the label's own font, so the
 * limits hold whatever font is actually used. shownLabelText() differs from fitLabelText() in also
 * cutting inside a word when no whole one fits.
 */
#include "skin/LabelFit.h"

#include <QFontMetricsF>
#include <gtest/gtest.h>

using namespace tonvik;

namespace {

LabelElement labelOfWidth(int width)
{
    LabelElement e;
    e.rect = QRect(0, 0, width, 13);
    e.fontName = QStringLiteral("DejaVu Sans");
    e.fontSize = 7;
    return e;
}

qreal textWidth(const LabelElement& e, const QString& s)
{
    return QFontMetricsF(labelFont(e)).horizontalAdvance(s);
}

} // namespace

TEST(LabelFit, LongTextIsCutAfterAWholeWordAndFits)
{
    const QString why = QStringLiteral("Could not demultiplex stream: this file contains no playable streams.");
    const QStringList words = why.split(u' ');
    for (int width : {124, 90, 60, 200}) {
        SCOPED_TRACE(width);
        const LabelElement e = labelOfWidth(width);
        const QString got = fitLabelText(e, why);
        // Must hold before going on, as chopped(1) below takes the ellipsis for the last
        // character.
        ASSERT_TRUE(got.endsWith(QChar(0x2026))) << got.toStdString();
        EXPECT_LE(textWidth(e, got), width);
        // Whole words only: what is kept is the first n words, less a trailing
        // punctuation mark.
        const QStringList kept = got.chopped(1).split(u' ');
        // At least one word has to be dropped, which also keeps words[kept.size()] below in range.
        ASSERT_LT(kept.size(), words.size());
        for (int i = 0; i < kept.size(); ++i) {
            QString w = words[i];
            // A cut after "stream:" gives "stream" and the ellipsis, so the colon is taken off the
            // expected word too.
            if (i == kept.size() - 1 && w.endsWith(u':'))
                w.chop(1);
            EXPECT_EQ(kept[i], w) << got.toStdString();
        }
        // And no further word would have fitted.
        EXPECT_GT(textWidth(e, got.chopped(1) + u' ' + words[kept.size()] + QChar(0x2026)), width);
    }
}

TEST(LabelFit, TextThatFitsOrALabelWithoutWidthIsKept)
{
    EXPECT_EQ(fitLabelText(labelOfWidth(124), "Media"), "Media");
    EXPECT_EQ(fitLabelText(labelOfWidth(0), "a long reason that no label shows"), "a long reason that no label shows");
    // The only word does not fit in 20 pixels, so the ellipsis is left alone.
    EXPECT_EQ(fitLabelText(labelOfWidth(20), "Unpronounceableword"), QString(QChar(0x2026)));
}

TEST(LabelFit, ShownTextIsWholeWhenItFitsElseEndsInAnEllipsisWithinTheLabel)
{
    const LabelElement e = labelOfWidth(124);
    const QString date = QStringLiteral("Sat Jan  2, 2027");
    EXPECT_EQ(shownLabelText(e, date), date) << "blanks kept when it fits";
    EXPECT_EQ(shownLabelText(labelOfWidth(0), "anything at all"), "anything at all");
    // The second text has no blank, so its cut has to fall inside the word.
    for (const QString& text : {QStringLiteral("My Very Long Playlist Name For The Morning"),
                                QStringLiteral("MyVeryLongPlaylistNameForTheMorning")}) {
        const QString got = shownLabelText(e, text);
        EXPECT_TRUE(got.endsWith(QChar(0x2026))) << got.toStdString();
        EXPECT_GT(got.size(), 1) << "some of the text shows";
        EXPECT_LE(textWidth(e, got), 124) << got.toStdString();
    }
    EXPECT_EQ(shownLabelText(e, "My Very Long Playlist Name For The Morning"),
              fitLabelText(e, "My Very Long Playlist Name For The Morning"))
        << "cut after a whole word where one fits";
}
