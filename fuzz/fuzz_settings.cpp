// The settings reader over arbitrary bytes, then a change and the text a save
// would write: read back, that text must give the same values, and the
// changed key its new value.
#include "platform/IniSettingsStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) // NOLINT(readability-identifier-naming)
{
    static const char* const kEys[] = {"Skin", "X", "TimeFmt", "Path", "", "[config]", "a=b"};
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString app = QStringLiteral("tonvikprodx");
    tonvik::IniSettingsStore store(QStringLiteral("/nonexistent-fuzz-dir"));
    store.loadBytes(app, bytes);
    QStringList before;
    for (const char* k : kEys)
        before.append(store.read(app, QStringLiteral("config"), QLatin1String(k), QStringLiteral("\x01")));
    const QString value = QString::fromUtf8(bytes.left(40)).remove(u'\r').remove(u'\n');
    store.write(app, QStringLiteral("Config"), QStringLiteral("FuzzKey"), value);

    tonvik::IniSettingsStore again(QStringLiteral("/nonexistent-fuzz-dir"));
    again.loadBytes(app, store.bytesFor(app));
    if (again.read(app, QStringLiteral("config"), QStringLiteral("fuzzkey"), QString()) != value)
        std::abort();
    for (int i = 0; i < int(std::size(kEys)); ++i)
        if (QLatin1String(kEys[i]) != QLatin1String("") &&
            again.read(app, QStringLiteral("config"), QLatin1String(kEys[i]), QStringLiteral("\x01")) != before[i])
            std::abort();
    return 0;
}
