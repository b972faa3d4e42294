// wszgen: writes a made-up classic skin, or tells a sprite's colour.
//   wszgen [--subfolder] [--upper] [--missing] [--no-region] --wsz FILE
//   wszgen [...] --folder DIR
//   wszgen --colour NAME        prints "R G B"
#include "ClassicSkinMaker.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

// Handles arguments from left to right. --colour, --wsz and --folder act at once and end the
// program, so the variant flags must come before them: "--wsz a.wsz --upper" still writes
// lower-case names. The exit code is 0 on success, 1 when writing failed and 2 for a bad argument,
// an unknown sprite or no action.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    tonvik::wszgen::Variant v;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // value() gives an empty string past the end of the list, where plain indexing would be
        // out of range.
        const QString next = args.value(i + 1);
        if (a == u"--subfolder")
            v.subFolder = true;
        else if (a == u"--upper")
            v.upperCase = true;
        else if (a == u"--missing")
            v.missingOptional = true;
        else if (a == u"--no-region")
            v.region = false;
        else if (a == u"--colour") {
            const QColor c = tonvik::wszgen::spriteColour(next);
            if (!c.isValid()) {
                std::fprintf(stderr, "wszgen: no sprite %s\n", qPrintable(next));
                return 2;
            }
            std::printf("%d %d %d\n", c.red(), c.green(), c.blue());
            return 0;
        } else if (a == u"--wsz") {
            return tonvik::wszgen::writeWsz(next, v) ? 0 : 1;
        } else if (a == u"--folder") {
            return tonvik::wszgen::writeFolder(next, v) ? 0 : 1;
        } else {
            std::fprintf(stderr, "wszgen: unknown argument %s\n", qPrintable(a));
            return 2;
        }
    }
    // Reached with no arguments at all or with variant flags alone.
    std::fprintf(stderr, "usage: wszgen [--subfolder] [--upper] [--missing] [--no-region] (--wsz FILE | --folder DIR | "
                         "--colour NAME)\n");
    return 2;
}
