// A list of paths as a drop or a command line brings it: the bytes are a
// drop's text/uri-list, and its lines also serve as the arguments of a start.
// The local files of the drop, the parsed command line and the message a
// second start sends must come out without a crash, and the message must
// reach the running player unchanged.
#include "app/CommandLine.h"
#include "common/DropList.h"
#include "common/InstanceMessage.h"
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
        if (f.isEmpty())
            std::abort();
        tonvik::displayName(f, true);
    }

    QStringList args{QStringLiteral("tonvikpro")};
    for (const QByteArray& line : bytes.split('\n'))
        args.append(QString::fromLocal8Bit(line));
    const tonvik::CommandLine cmd = tonvik::parseCommandLine(args, QStringLiteral("/fuzz/cwd"));
    if (cmd.action != tonvik::CommandLine::Action::Run)
        return 0;
    const QStringList message = tonvik::secondStartMessage(cmd);
    QByteArray sent;
    QDataStream out(&sent, QIODevice::WriteOnly);
    out << message;
    QStringList got;
    const tonvik::MessageState state = tonvik::decodeInstanceMessage(sent, got);
    if (sent.size() <= tonvik::kMaxInstanceMessage && (state != tonvik::MessageState::Whole || got != message))
        std::abort();
    return 0;
}
