// A list of paths as a drop or a command line brings it: the bytes are a
// drop's text/uri-list, and its lines also serve as the arguments of a start.
// The local files of the drop, the parsed command line and the message a
// second start sends must come out without a crash; no name with a NUL gets
// through, and the message, in as many pieces as its size needs, must reach
// the running player unchanged.
#include "app/CommandLine.h"
#include "common/DropList.h"
#include "common/InstanceMessage.h"
#include "common/NulName.h"
#include "common/Paths.h"

#include <QMimeData>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) // NOLINT(readability-identifier-naming)
{
    // Qt warns about every name with a NUL in it; the warnings are not findings.
    static const bool kQuiet =
        (qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {}), true);
    (void)kQuiet;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QMimeData mime;
    mime.setData(QStringLiteral("text/uri-list"), bytes);
    for (const QString& f : tonvik::localFiles(&mime)) {
        if (f.isEmpty() || tonvik::hasNul(f))
            std::abort();
        tonvik::displayName(f, true);
    }

    QStringList args{QStringLiteral("tonvikpro")};
    for (const QByteArray& line : bytes.split('\n'))
        args.append(QString::fromLocal8Bit(line));
    const tonvik::CommandLine cmd = tonvik::parseCommandLine(args, QStringLiteral("/fuzz/cwd"));
    if (cmd.action != tonvik::CommandLine::Action::Run)
        return 0;
    for (const QString& p : cmd.paths)
        if (tonvik::hasNul(p))
            std::abort();
    const QStringList message = tonvik::secondStartMessage(cmd);
    // A small limit, so that inputs of a few KB are cut into pieces too.
    const qsizetype limit = 64 + qsizetype(size % 512);
    const QList<QStringList> pieces = tonvik::splitInstanceMessage(message, limit);
    if (pieces.isEmpty())
        return 0; // a name longer than the limit: refused before anything is sent
    QStringList joined;
    for (const QStringList& piece : pieces) {
        QByteArray sent;
        QDataStream out(&sent, QIODevice::WriteOnly);
        out << piece;
        QStringList got;
        if (sent.size() > limit || tonvik::decodeInstanceMessage(sent, got) != tonvik::MessageState::Whole ||
            got != piece || (piece.isEmpty() && !message.isEmpty()) ||
            (&piece != &pieces.last() && piece.first() != tonvik::kMorePiece))
            std::abort();
        joined += piece.mid(1);
    }
    if (!message.isEmpty())
        joined.prepend(pieces.last().first());
    if (joined != message)
        std::abort();
    return 0;
}
