// Runs every file of the given folders through the fuzz entry point, so the
// seed corpus and any crash files kept with it are checked in every build.

#include <QDirIterator>
#include <QFile>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv)
{
    int bestanden = 0;
    for (int i = 1; i < argc; ++i) {
        QDirIterator it(QString::fromLocal8Bit(argv[i]), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile bestand(it.next());
            if (!bestand.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(bestand.fileName()));
                return 1;
            }
            const QByteArray bytes = bestand.readAll();
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                   static_cast<std::size_t>(bytes.size()));
            ++bestanden;
        }
    }
    std::printf("%d files replayed\n", bestanden);
    return bestanden > 0 ? 0 : 1;
}
