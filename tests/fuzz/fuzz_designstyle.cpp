// The design style reader: any file loads or is refused without harm; a
// refused file changes no slot.

#include <QFile>

#include "FuzzSupport.h"

#include "widgets/DesignStyle.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::TempPath(QStringLiteral("DesignStyle.xml"));
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "style file opened");
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    CDesignStyle style;
    if (!style.Load(path)) {
        for (int slot = 0; slot < CDesignStyle::SlotCount; ++slot)
            FUZZ_CHECK(style.Sheet(slot).isEmpty(), "a refused file fills no slot");
    }
    return 0;
}
